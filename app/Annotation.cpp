/*
 * Gives every annotation two ways to be painted. paint serves the scene view and adds a dashed
 * frame while the item is selected; burn draws into a picture and paints only the content.
 * Subclasses supply paintContent and the bounding rectangle. This base holds the shared style and
 * builds the pen and the pixel-aligned rectangle from it.
 */
#include "app/Annotation.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace vorlinde {

Annotation::Annotation(const AnnotationStyle& style) : style_(style) {
    setFlags(ItemIsSelectable | ItemIsMovable);
}

void Annotation::burn(QPainter& painter) const {
    paintContent(painter);
}

void Annotation::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    // save and restore keep paintContent's pen, brush, composition mode and hints from leaking
    // into the selection frame.
    painter->save();
    paintContent(*painter);
    painter->restore();
    if (option->state & QStyle::State_Selected) {
        painter->save();
        QPen marker(Qt::black, 0, Qt::DashLine);
        painter->setPen(marker);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(boundingRect());
        painter->restore();
    }
}

// Example: from (3.7, 5.2) to (1.2, 2.9) gives corners (1, 2) and (4, 6). That covers pixel
// columns 1 to 3 and rows 2 to 5, whichever corner came first.
QRectF Annotation::coveredPixels(QPointF from, QPointF to) {
    const QPointF topLeft(std::floor(std::min(from.x(), to.x())),
                          std::floor(std::min(from.y(), to.y())));
    const QPointF bottomRight(std::floor(std::max(from.x(), to.x())) + 1.0,
                              std::floor(std::max(from.y(), to.y())) + 1.0);
    return QRectF(topLeft, bottomRight);
}

QPen Annotation::pen() const {
    QPen pen(style_.penColour, style_.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

}  // namespace vorlinde
