/*
 * Straight-line annotation: it starts as a zero-length line at the press point and moves its end
 * with extendTo, announcing the geometry change first because the bounds follow the end. It paints
 * anti-aliased with the style's pen.
 */
#include "app/LineAnnotation.h"

#include <QPainter>

namespace vorlinde {

LineAnnotation::LineAnnotation(const AnnotationStyle& style, QPointF start)
    : Annotation(style), line_(start, start) {}

void LineAnnotation::extendTo(QPointF point) {
    prepareGeometryChange();
    line_.setP2(point);
}

bool LineAnnotation::isDegenerate() const {
    return line_.p1() == line_.p2();
}

QRectF LineAnnotation::boundingRect() const {
    // Half the pen plus one pixel around the end points; a pen width of 4 gives a margin of 3.
    const double margin = style().penWidth / 2.0 + 1.0;
    return QRectF(line_.p1(), line_.p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

void LineAnnotation::paintContent(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen());
    painter.drawLine(line_);
}

}  // namespace vorlinde
