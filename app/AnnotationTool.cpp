/*
 * Defines the seven tool presets and applies one to a view. select switches the view's drawing
 * mode. It then writes into the style for the next annotation only the attributes the preset sets,
 * so unset ones carry over from earlier tools.
 */
#include "app/AnnotationTool.h"

namespace vorlinde {

using Mode = ImageView::VectorMode;

// Empty braces leave an attribute unset, so FREEHAND and LINE change only the mode.
const AnnotationTool AnnotationTool::FREEHAND{Mode::FreehandLine, {}, {}, {}, {}};
const AnnotationTool AnnotationTool::HIGHLIGHT{Mode::Box, true, AnnotationStyle::YELLOW, true, {}};
const AnnotationTool AnnotationTool::LINE{Mode::StraightLine, {}, {}, {}, {}};
const AnnotationTool AnnotationTool::BOX{Mode::Box, false, {}, false, {}};
const AnnotationTool AnnotationTool::FILLED_BOX{
    Mode::Box, false, AnnotationStyle::YELLOW, true, {}};
const AnnotationTool AnnotationTool::TEXT{Mode::TextBox, {}, {}, false, false};
const AnnotationTool AnnotationTool::NOTE{Mode::TextBox, {}, AnnotationStyle::YELLOW, true, true};

void AnnotationTool::select(ImageView& view) const {
    view.setVectorMode(mode);
    // This is a reference, so the writes below change the view's own style directly.
    AnnotationStyle& next = view.nextObject();
    if (highlight) {
        next.highlight = *highlight;
    }
    if (brushColour) {
        next.brushColour = QColor::fromRgb(*brushColour);
    }
    if (solidBrush) {
        next.solidBrush = *solidBrush;
    }
    if (solidBorder) {
        next.solidBorder = *solidBorder;
    }
}

}  // namespace vorlinde
