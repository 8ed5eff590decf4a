/*
 * Declares the freehand annotation. Its only state of its own is the painter path, built from the
 * start point and every point it is later extended to.
 */
#pragma once

#include <QPainterPath>

#include "app/Annotation.h"

namespace vorlinde {

// A line that follows the mouse.
class FreehandAnnotation : public Annotation {
  public:
    FreehandAnnotation(const AnnotationStyle& style, QPointF start);

    Kind kind() const override { return Kind::Freehand; }
    void extendTo(QPointF point) override;
    bool isDegenerate() const override;
    QRectF boundingRect() const override;
    const QPainterPath& path() const { return path_; }

  protected:
    void paintContent(QPainter& painter) const override;

  private:
    QPainterPath path_;
};

}  // namespace vorlinde
