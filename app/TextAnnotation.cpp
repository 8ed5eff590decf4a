/*
 * A text-box annotation: a rectangle spanned from the start point to the pointer, holding an
 * editable QGraphicsTextItem child placed inside it with a margin. The framed or filled box is
 * drawn from box(), which grows downwards when the text is taller than the spanned rectangle.
 * burn() paints the same frame and fill, then draws the text document's layout straight onto the
 * given painter, without the child item being painted by the scene.
 */
#include "app/TextAnnotation.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace vorlinde {

namespace {
// A click without dragging makes a box of this size.
constexpr QSizeF DEFAULT_BOX(200.0, 40.0);
constexpr double TEXT_MARGIN = 4.0;
}  // namespace

TextAnnotation::TextAnnotation(const AnnotationStyle& style, QPointF start)
    : Annotation(style), start_(start), text_(new QGraphicsTextItem(this)) {
    QFont font = text_->font();
    font.setPixelSize(18);
    text_->setFont(font);
    text_->setDefaultTextColor(Qt::black);
    text_->setTextInteractionFlags(Qt::TextEditorInteraction);
    // Each edit can change the text's height and so box() and the bounding rectangle, which the
    // scene must be told of before the change.
    QObject::connect(text_->document(), &QTextDocument::contentsChanged, text_,
                     [this] { prepareGeometryChange(); });
    extendTo(start);
}

void TextAnnotation::extendTo(QPointF point) {
    prepareGeometryChange();
    rect_ = coveredPixels(start_, point);
    // A spanned rectangle narrower or lower than 9 pixels (2 × 4 + 1) is taken for a click: it
    // becomes 200 × 40 at the same top-left, so the text still has room.
    if (rect_.width() < 2 * TEXT_MARGIN + 1 || rect_.height() < 2 * TEXT_MARGIN + 1) {
        rect_ = QRectF(rect_.topLeft(), DEFAULT_BOX);
    }
    layoutText();
}

QString TextAnnotation::text() const {
    return text_->toPlainText();
}

void TextAnnotation::setText(const QString& text) {
    text_->setPlainText(text);
}

void TextAnnotation::startEditing() {
    text_->setFocus(Qt::OtherFocusReason);
}

QRectF TextAnnotation::boundingRect() const {
    // One pixel beyond the box on every side, so that the 1-pixel frame line lies inside the area
    // repainted.
    return box().adjusted(-1, -1, 1, 1);
}

void TextAnnotation::burn(QPainter& painter) const {
    painter.save();
    paintContent(painter);
    painter.restore();
    painter.save();
    // The document layout draws from its own origin, so the painter is moved to where the text
    // item sits inside the box.
    painter.translate(text_->pos());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, text_->defaultTextColor());
    text_->document()->documentLayout()->draw(&painter, context);
    painter.restore();
}

void TextAnnotation::paintContent(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF frame = box();
    if (style().solidBrush) {
        painter.fillRect(frame, style().brushColour);
    }
    if (style().solidBorder) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }
}

QRectF TextAnnotation::box() const {
    // The box grows downwards with the text typed into it.
    const double textHeight = text_->boundingRect().height() + 2 * TEXT_MARGIN;
    return QRectF(rect_.topLeft(), QSizeF(rect_.width(), std::max(rect_.height(), textHeight)));
}

void TextAnnotation::layoutText() {
    text_->setPos(rect_.topLeft() + QPointF(TEXT_MARGIN, TEXT_MARGIN));
    // The text wraps at the box's inner width; the width is kept at one pixel or more.
    text_->setTextWidth(std::max(1.0, rect_.width() - 2 * TEXT_MARGIN));
}

}  // namespace vorlinde
