#pragma once

#include <QGraphicsItem>
#include <QImage>

namespace vorlinde {

// The raster picture under the annotations, drawn at the scene's origin one scene unit per
// pixel. It holds the image itself, so that the picture is changed in place without a copy
// to a pixmap.
class ImageViewPicture : public QGraphicsItem {
  public:
    ImageViewPicture();

    const QImage& image() const { return image_; }
    // Pixels to change in place; call changed() afterwards.
    QImage& editableImage() { return image_; }
    void setImage(QImage image);
    // Tells the scene that the pixels or the size changed.
    void changed();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    QImage image_;
    QRectF bounds_;
};

}  // namespace vorlinde
