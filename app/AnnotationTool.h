#pragma once

#include <QRgb>
#include <optional>

#include "app/AnnotationStyle.h"
#include "app/ImageView.h"

namespace vorlinde {

// A tool of the panel that draws one annotation: the kind of object it draws and the
// attributes it sets for it. Attributes a tool leaves unset keep the values the previous
// tool gave them.
class AnnotationTool {
  public:
    ImageView::VectorMode mode = ImageView::VectorMode::None;
    std::optional<bool> highlight;
    std::optional<QRgb> brushColour;
    std::optional<bool> solidBrush;
    std::optional<bool> solidBorder;

    // Makes the view draw this tool's object next.
    void select(ImageView& view) const;

    static const AnnotationTool FREEHAND;
    static const AnnotationTool HIGHLIGHT;
    static const AnnotationTool LINE;
    static const AnnotationTool BOX;
    static const AnnotationTool FILLED_BOX;
    static const AnnotationTool TEXT;
    static const AnnotationTool NOTE;
};

}  // namespace vorlinde
