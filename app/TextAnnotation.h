#pragma once

#include <QRectF>

#include "app/Annotation.h"

class QGraphicsTextItem;

namespace vorlinde {

// A text box: plain text without frame or fill, or a note with the brush colour and a
// frame. The text is edited in place.
class TextAnnotation : public Annotation {
  public:
    TextAnnotation(const AnnotationStyle& style, QPointF start);

    Kind kind() const override { return Kind::Text; }
    void extendTo(QPointF point) override;
    bool isDegenerate() const override { return false; }
    void burn(QPainter& painter) const override;
    QRectF boundingRect() const override;

    QString text() const;
    void setText(const QString& text);
    // Puts the keyboard focus into the text so that the user types at once.
    void startEditing();

  protected:
    void paintContent(QPainter& painter) const override;

  private:
    QRectF box() const;
    void layoutText();

    QPointF start_;
    QRectF rect_;
    QGraphicsTextItem* text_;  // child item, owned by this one
};

}  // namespace vorlinde
