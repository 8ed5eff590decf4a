#include "app/ImageViewPicture.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <utility>

namespace vorlinde {

ImageViewPicture::ImageViewPicture() {
    setZValue(-1.0);
    setFlag(ItemUsesExtendedStyleOption);
}

void ImageViewPicture::setImage(QImage image) {
    image_ = std::move(image);
    changed();
}

void ImageViewPicture::changed() {
    const QRectF bounds(QPointF(0, 0), image_.size());
    if (bounds != bounds_) {
        prepareGeometryChange();
        bounds_ = bounds;
    }
    update();
}

QRectF ImageViewPicture::boundingRect() const {
    return bounds_;
}

void ImageViewPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (image_.isNull()) {
        return;
    }
    // Only the exposed part: a full-screen picture repainted whole on every mouse move
    // would make drawing sluggish when zoomed in.
    // A margin keeps smooth zoom filtering free of seams between repainted parts.
    const QRect exposed =
        option->exposedRect.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(image_.rect());
    painter->drawImage(exposed.topLeft(), image_, exposed);
}

}  // namespace vorlinde
