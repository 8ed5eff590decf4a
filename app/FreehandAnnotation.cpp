/*
 * The path starts at the press point and gains one straight segment for each drag step. It is
 * drawn antialiased with the style's pen and no brush.
 */
#include "app/FreehandAnnotation.h"

#include <QPainter>

namespace vorlinde {

FreehandAnnotation::FreehandAnnotation(const AnnotationStyle& style, QPointF start)
    : Annotation(style), path_(start) {}

void FreehandAnnotation::extendTo(QPointF point) {
    prepareGeometryChange();
    path_.lineTo(point);
}

bool FreehandAnnotation::isDegenerate() const {
    // The start point alone is one element and each extendTo adds another, so fewer than two means
    // the mouse never moved.
    return path_.elementCount() < 2;
}

QRectF FreehandAnnotation::boundingRect() const {
    const double margin = style().penWidth / 2.0 + 1.0;
    // This pads the rectangle around the path's points by half the pen width plus one pixel.
    return path_.controlPointRect().adjusted(-margin, -margin, margin, margin);
}

void FreehandAnnotation::paintContent(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path_);
}

}  // namespace vorlinde
