#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

#include "app/AnnotationStyle.h"
#include "app/logic/Zoom.h"

class QGraphicsScene;

namespace vorlinde {

class Annotation;
class ImageViewPicture;

// The picture view of the capture workspace: a raster picture with a zoom, a rectangular
// selection in picture coordinates and a layer of annotations drawn over the picture.
// Scene coordinates are picture coordinates: pixel (x, y) covers [x, x+1) x [y, y+1).
// The picture is a capture in the screen's device pixels, so at 100 % one of its pixels
// covers one device pixel whatever the desktop's scale factor.
class ImageView : public QGraphicsView {
    Q_OBJECT

  public:
    enum class MouseMode { None, RectangleSelection };
    enum class VectorMode { None, ObjectSelection, FreehandLine, StraightLine, Box, TextBox };

    // Background of the view and of the space a rotation uncovers: red 235, green 241,
    // blue 255.
    static constexpr QRgb BACKGROUND_COLOUR = 0xFFEBF1FF;

    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    // The picture, always in QImage::Format_RGB32; a null image before the first capture.
    const QImage& picture() const;
    // Replaces the picture (converted to Format_RGB32); annotations and selection stay.
    void setPicture(const QImage& picture);
    // Fills the picture with the background colour.
    void clearPicture();
    // A picture of the given size filled with the background colour.
    void resizePicture(QSize size);

    // Zoom in percent, 100 showing one device pixel of the screen per picture pixel. Values
    // of 0 or below are ignored; an unchanged value does nothing.
    double zoom() const;
    void setZoom(double percent);
    // The zoom at which the whole picture fits the view.
    void fit();

    MouseMode mouseMode() const;
    // Rectangle selection ends any vector mode.
    void setMouseMode(MouseMode mode);
    VectorMode vectorMode() const;
    // A creation mode (freehand, line, box, text box) sets the mouse mode to none.
    void setVectorMode(VectorMode mode);
    // Attributes of the next annotation created by the user.
    AnnotationStyle& nextObject();

    // The selected rectangle in picture coordinates, always inside the picture.
    bool hasSelection() const;
    QRect selection() const;
    // Selects the part of the rectangle that lies inside the picture.
    void setSelection(const QRect& rect);
    void deselect();
    // The selected pixels without annotations, 24 bits per pixel (Format_RGB888); a null
    // image when nothing is selected.
    QImage copySelection() const;

    int annotationCount() const;
    Annotation* annotation(int index) const;
    // Adds an annotation to the layer, as drawn by the user (without the new-object event).
    Annotation* addAnnotation(std::unique_ptr<Annotation> annotation);
    // Selected annotations in the order of the layer.
    int selectedAnnotationCount() const;
    Annotation* selectedAnnotation(int index) const;
    void removeAnnotation(Annotation* annotation);
    void removeAllAnnotations();
    // Turns the layer counter-clockwise by the angle in degrees about the picture, so that
    // it stays on the picture after rotatePicture with the same angle.
    void rotateAnnotations(double angle);
    // Burns every annotation into the image (same coordinates as the picture).
    void drawAnnotations(QImage& target) const;
    // A copy of the picture with every annotation burnt in.
    QImage pictureWithAnnotations() const;

    // Turns the picture counter-clockwise by the angle in degrees, without anti-aliasing;
    // uncovered space takes the background colour.
    void rotatePicture(double angle);
    // Crops the picture to the selection (annotations stay where they are); without a
    // selection nothing changes.
    void cropToSelection();
    // Brightness, contrast and saturation in percent, each from -100 to 100; 0 for all
    // three leaves the picture as it is.
    void adjust(int brightness, int contrast, int saturation);

  signals:
    // The user finished drawing an annotation.
    void newObject();
    // A mouse button was pressed and released on the view.
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    // The window may have moved to a screen of another scale factor.
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Annotation> createAnnotation(QPointF start) const;
    void pictureChanged();
    // The view's transform for the zoom at the current device-pixel ratio.
    void applyZoom();
    void applyModes();
    QRect selectionBetween(QPointF from, QPointF to) const;
    bool isDrag(QPoint release) const;
    void finishDrawing(QPointF at);
    static bool isCreationMode(VectorMode mode);
    // Counter-clockwise rotation by the angle that keeps a picture of the given size at the
    // origin.
    static QTransform rotation(double angle, QSize size);

    std::unique_ptr<QGraphicsScene> scene_;
    ImageViewPicture* picture_ = nullptr;   // owned by the scene
    std::vector<Annotation*> annotations_;  // owned by the scene, in drawing order
    Zoom zoom_;
    MouseMode mouseMode_ = MouseMode::RectangleSelection;
    VectorMode vectorMode_ = VectorMode::None;
    AnnotationStyle nextObject_;
    QRect selection_;
    bool selecting_ = false;
    QPointF dragStart_;
    QPoint pressPosition_;           // in the viewport
    Annotation* drawing_ = nullptr;  // annotation being drawn, owned by the scene
};

}  // namespace vorlinde
