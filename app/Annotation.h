#pragma once

#include <QGraphicsItem>

#include "app/AnnotationStyle.h"

namespace vorlinde {

// One object of the picture view's vector layer, drawn by the user from a start point to an
// end point in picture coordinates. It can be selected and moved; burning it into a picture
// paints it as it looks, without selection marks.
class Annotation : public QGraphicsItem {
  public:
    enum class Kind { Freehand, Line, Box, Text };

    explicit Annotation(const AnnotationStyle& style);

    virtual Kind kind() const = 0;
    const AnnotationStyle& style() const { return style_; }

    // While the user drags: the annotation now reaches the point (item coordinates).
    virtual void extendTo(QPointF point) = 0;
    // Whether the user drew too little to keep it (a click without moving).
    virtual bool isDegenerate() const = 0;
    // Paints the annotation as it is saved and printed.
    virtual void burn(QPainter& painter) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  protected:
    // The look of the annotation on the view and in a burnt copy.
    virtual void paintContent(QPainter& painter) const = 0;
    QPen pen() const;
    // Every pixel from the one under `from` to the one under `to`, so that a box or a
    // highlighter covers whole pixels whichever way it was drawn.
    static QRectF coveredPixels(QPointF from, QPointF to);

  private:
    AnnotationStyle style_;
};

}  // namespace vorlinde
