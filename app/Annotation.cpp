#include "app/Annotation.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

namespace vorlinde {

Annotation::Annotation(const AnnotationStyle& style) : style_(style) {
    setFlags(ItemIsSelectable | ItemIsMovable);
}

void Annotation::burn(QPainter& painter) const {
    paintContent(painter);
}

void Annotation::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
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

QPen Annotation::pen() const {
    QPen pen(style_.penColour, style_.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

}  // namespace vorlinde
