#pragma once

#include <QRectF>

#include "app/Annotation.h"

namespace vorlinde {

// A rectangle on whole pixels: outlined, filled with the brush colour, or a highlighter that
// combines every pixel under it with the brush colour by a bitwise and of red, green and
// blue (yellow keeps white as yellow and black as black).
class BoxAnnotation : public Annotation {
  public:
    BoxAnnotation(const AnnotationStyle& style, QPointF start);

    Kind kind() const override { return Kind::Box; }
    void extendTo(QPointF point) override;
    bool isDegenerate() const override;
    QRectF boundingRect() const override;
    QRectF rect() const { return rect_; }

  protected:
    void paintContent(QPainter& painter) const override;

  private:
    QPointF start_;
    QRectF rect_;
};

}  // namespace vorlinde
