#pragma once

#include <QLineF>

#include "app/Annotation.h"

namespace vorlinde {

// A straight line from the press to the release point.
class LineAnnotation : public Annotation {
  public:
    LineAnnotation(const AnnotationStyle& style, QPointF start);

    Kind kind() const override { return Kind::Line; }
    void extendTo(QPointF point) override;
    bool isDegenerate() const override;
    QRectF boundingRect() const override;
    QLineF line() const { return line_; }

  protected:
    void paintContent(QPainter& painter) const override;

  private:
    QLineF line_;
};

}  // namespace vorlinde
