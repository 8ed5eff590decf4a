/*
 * A box keeps its fixed start corner and recomputes its whole-pixel rectangle from it on each drag
 * step. It paints as a highlighter, a fill or an outline, checked in that order.
 */
#include "app/BoxAnnotation.h"

#include <QPainter>

namespace vorlinde {

BoxAnnotation::BoxAnnotation(const AnnotationStyle& style, QPointF start)
    : Annotation(style), start_(start) {
    // The box starts as the one pixel under the start point.
    extendTo(start);
}

void BoxAnnotation::extendTo(QPointF point) {
    // prepareGeometryChange must come before rect_ changes, because boundingRect is derived from
    // it.
    prepareGeometryChange();
    rect_ = coveredPixels(start_, point);
}

bool BoxAnnotation::isDegenerate() const {
    return rect_.isEmpty();
}

QRectF BoxAnnotation::boundingRect() const {
    // Half the pen width plus one pixel covers the outline's spill beyond rect_; for example, a
    // pen of 3 gives a margin of 2.5.
    const double margin = style().penWidth / 2.0 + 1.0;
    return rect_.adjusted(-margin, -margin, margin, margin);
}

void BoxAnnotation::paintContent(QPainter& painter) const {
    // Antialiasing is off so that the edges stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (style().highlight) {
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.fillRect(rect_, style().brushColour);
        return;
    }
    if (style().solidBrush) {
        painter.fillRect(rect_, style().brushColour);
        return;
    }
    painter.setPen(pen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect_);
}

}  // namespace vorlinde
