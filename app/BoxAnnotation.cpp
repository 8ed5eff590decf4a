#include "app/BoxAnnotation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vorlinde {

BoxAnnotation::BoxAnnotation(const AnnotationStyle& style, QPointF start)
    : Annotation(style), start_(start) {
    extendTo(start);
}

void BoxAnnotation::extendTo(QPointF point) {
    prepareGeometryChange();
    // Every pixel from the one under the press to the one under the pointer, so that the
    // highlighter covers whole pixels.
    const QPointF topLeft(std::floor(std::min(start_.x(), point.x())),
                          std::floor(std::min(start_.y(), point.y())));
    const QPointF bottomRight(std::floor(std::max(start_.x(), point.x())) + 1.0,
                              std::floor(std::max(start_.y(), point.y())) + 1.0);
    rect_ = QRectF(topLeft, bottomRight);
}

bool BoxAnnotation::isDegenerate() const {
    return rect_.isEmpty();
}

QRectF BoxAnnotation::boundingRect() const {
    const double margin = style().penWidth / 2.0 + 1.0;
    return rect_.adjusted(-margin, -margin, margin, margin);
}

void BoxAnnotation::paintContent(QPainter& painter) const {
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
