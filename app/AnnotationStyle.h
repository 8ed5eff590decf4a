#pragma once

#include <QColor>

namespace vorlinde {

// The attributes that the next annotation drawn in the picture view takes. Each tool of the
// workspace changes only some of them; the rest keep their last values.
struct AnnotationStyle {
    // YELLOW, the colour the workspace's tools use for fills, notes and the highlighter.
    static constexpr QRgb YELLOW = 0xFFFFFF00;

    QColor brushColour = QColor(Qt::white);
    bool solidBrush = false;  // false: the box is not filled
    bool highlight = false;   // a box that ANDs every pixel under it with the brush colour
    bool solidBorder = true;  // text boxes: frame drawn or not
    QColor penColour = QColor(Qt::red);
    int penWidth = 3;
};

}  // namespace vorlinde
