/*
 * Shows a captured picture in a graphics scene whose coordinates are the picture's pixels, with a
 * zoom transform on top. A left drag either marks a pixel-aligned selection for reading or draws
 * an annotation. A creation vector mode builds an annotation in drawing_ until release, and
 * RectangleSelection updates selection_. Otherwise the view's own handling applies, including
 * rubber-band selection of objects. Finished annotations live in annotations_ as scene items in
 * drawing order, and drawAnnotations burns them into an image. Changes that can alter the
 * picture's size go through pictureChanged, so the scene rect and selection follow.
 */
#include "app/ImageView.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>

#include "app/Annotation.h"
#include "app/BoxAnnotation.h"
#include "app/FreehandAnnotation.h"
#include "app/ImageViewPicture.h"
#include "app/LineAnnotation.h"
#include "app/TextAnnotation.h"
#include "app/logic/ImageAdjust.h"

namespace vorlinde {

ImageView::ImageView(QWidget* parent)
    : QGraphicsView(parent), scene_(std::make_unique<QGraphicsScene>()) {
    picture_ = new ImageViewPicture;
    // The scene takes ownership of the picture item, which is its first item.
    scene_->addItem(picture_);
    // The scene rect is empty until a picture arrives.
    scene_->setSceneRect(QRectF(0, 0, 0, 0));
    setScene(scene_.get());
    setBackgroundBrush(QColor::fromRgb(BACKGROUND_COLOUR));
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::SmoothPixmapTransform);
    // Zooming and resizing keep the centre of the view fixed.
    setTransformationAnchor(AnchorViewCenter);
    setResizeAnchor(AnchorViewCenter);
    setViewportUpdateMode(SmartViewportUpdate);
    setAccessibleName(QStringLiteral("Captured screen"));
    setAccessibleDescription(QStringLiteral("Drag across a barcode to select it for reading"));
    // Sets the cursor, drag mode and transform for the starting modes and zoom.
    applyModes();
    applyZoom();
}

ImageView::~ImageView() {
    // The scene owns the items; it goes before the view lets go of it.
    setScene(nullptr);
}

const QImage& ImageView::picture() const {
    return picture_->image();
}

void ImageView::setPicture(const QImage& picture) {
    // Converted to RGB32 because adjust treats the bits as whole 32-bit pixels.
    picture_->setImage(picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32));
    pictureChanged();
}

void ImageView::clearPicture() {
    if (!picture().isNull()) {
        // The size stays the same, so a repaint is enough and pictureChanged is not needed; a null
        // picture is left as it is.
        picture_->editableImage().fill(QColor::fromRgb(BACKGROUND_COLOUR));
        picture_->changed();
    }
}

void ImageView::resizePicture(QSize size) {
    // A blank picture of the new size in the background colour; pictureChanged updates the scene
    // rect and trims the selection.
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(QColor::fromRgb(BACKGROUND_COLOUR));
    picture_->setImage(std::move(blank));
    pictureChanged();
}

double ImageView::zoom() const {
    return zoom_.percent();
}

void ImageView::setZoom(double percent) {
    // The transform is reapplied only when zoom_.set returns true.
    if (zoom_.set(percent)) {
        applyZoom();
    }
}

void ImageView::fit() {
    // Uses the viewport size in device pixels, matching applyZoom, where 100% means one capture
    // pixel per device pixel.
    const QSizeF devicePixels = QSizeF(viewport()->size()) * devicePixelRatioF();
    setZoom(Zoom::fitting(picture().size(), devicePixels.toSize()));
}

void ImageView::applyZoom() {
    // The view works in device-independent pixels: at a scale factor of 2 each of them
    // covers two device pixels, so the capture is drawn at half its size to keep one of
    // its pixels per device pixel. Mouse positions map back to capture pixels through the
    // same transform.
    const double scale = zoom_.percent() / 100.0 / devicePixelRatioF();
    // Example: 150% at a device pixel ratio of 2 gives a scale of 0.75.
    const QTransform zoomed = QTransform::fromScale(scale, scale);
    if (transform() != zoomed) {
        setTransform(zoomed);
    }
}

ImageView::MouseMode ImageView::mouseMode() const {
    return mouseMode_;
}

void ImageView::setMouseMode(MouseMode mode) {
    mouseMode_ = mode;
    // Rectangle selection and drawing exclude each other: choosing it clears any vector mode.
    if (mode == MouseMode::RectangleSelection) {
        vectorMode_ = VectorMode::None;
    }
    applyModes();
}

ImageView::VectorMode ImageView::vectorMode() const {
    return vectorMode_;
}

void ImageView::setVectorMode(VectorMode mode) {
    vectorMode_ = mode;
    // Only creation modes clear the mouse mode. With ObjectSelection and a mouse mode still on,
    // applyModes turns off the rubber band.
    if (isCreationMode(mode)) {
        mouseMode_ = MouseMode::None;
    }
    applyModes();
}

AnnotationStyle& ImageView::nextObject() {
    return nextObject_;
}

bool ImageView::hasSelection() const {
    return !selection_.isEmpty();
}

QRect ImageView::selection() const {
    return selection_;
}

void ImageView::setSelection(const QRect& rect) {
    // Normalised and then clipped to the picture, so a reversed or overhanging rectangle keeps
    // only the part inside; one wholly outside becomes empty, meaning no selection.
    selection_ = rect.normalized().intersected(picture().rect());
    viewport()->update();
}

void ImageView::deselect() {
    selection_ = QRect();
    viewport()->update();
}

QImage ImageView::copySelection() const {
    if (!hasSelection()) {
        return {};
    }
    // Returns a 24-bit RGB copy of the selected pixels, or an empty image when nothing is
    // selected.
    return picture().copy(selection_).convertToFormat(QImage::Format_RGB888);
}

int ImageView::annotationCount() const {
    return static_cast<int>(annotations_.size());
}

Annotation* ImageView::annotation(int index) const {
    // at throws std::out_of_range for an index outside the list.
    return annotations_.at(static_cast<std::size_t>(index));
}

Annotation* ImageView::addAnnotation(std::unique_ptr<Annotation> annotation) {
    // The scene takes ownership; the view keeps the raw pointer to find and remove the item later.
    Annotation* added = annotation.release();
    scene_->addItem(added);
    annotations_.push_back(added);
    return added;
}

int ImageView::selectedAnnotationCount() const {
    return static_cast<int>(std::count_if(annotations_.begin(), annotations_.end(),
                                          [](const Annotation* a) { return a->isSelected(); }));
}

Annotation* ImageView::selectedAnnotation(int index) const {
    for (Annotation* candidate : annotations_) {
        // The index counts only selected items: index 1 returns the second selected one in drawing
        // order, and nullptr comes back when there are fewer.
        if (candidate->isSelected() && index-- == 0) {
            return candidate;
        }
    }
    return nullptr;
}

void ImageView::removeAnnotation(Annotation* annotation) {
    const auto found = std::find(annotations_.begin(), annotations_.end(), annotation);
    // Pointers the view does not hold are ignored, so removing the same item twice does nothing.
    if (found == annotations_.end()) {
        return;
    }
    annotations_.erase(found);
    // The item leaves the scene before it is deleted, so the scene keeps no pointer to freed
    // memory.
    scene_->removeItem(annotation);
    delete annotation;
}

void ImageView::removeAllAnnotations() {
    while (!annotations_.empty()) {
        removeAnnotation(annotations_.back());
    }
    // The annotation being drawn is not in annotations_, so it is removed separately.
    if (drawing_ != nullptr) {
        scene_->removeItem(drawing_);
        delete drawing_;
        drawing_ = nullptr;
    }
}

void ImageView::rotateAnnotations(double angle) {
    const QTransform turn = rotation(angle, picture().size());
    for (Annotation* each : annotations_) {
        // Each item's transform becomes its scene transform followed by the picture's turn.
        // Position is then reset, since sceneTransform already included it.
        each->setTransform(each->sceneTransform() * turn);
        each->setPos(0, 0);
    }
}

void ImageView::drawAnnotations(QImage& target) const {
    // Draws nothing on a null target or when there are no annotations.
    if (target.isNull() || annotations_.empty()) {
        return;
    }
    QPainter painter(&target);
    for (const Annotation* each : annotations_) {
        painter.save();
        // Each annotation is painted with its scene transform, so moved and rotated ones land
        // where the view shows them.
        painter.setTransform(each->sceneTransform());
        each->burn(painter);
        painter.restore();
    }
}

QImage ImageView::pictureWithAnnotations() const {
    // The copy is detached, so burning leaves the displayed picture untouched.
    QImage copy = picture().copy();
    drawAnnotations(copy);
    return copy;
}

void ImageView::rotatePicture(double angle) {
    const QImage& source = picture();
    if (source.isNull()) {
        return;
    }
    // Any multiple of 90 degrees, including negative ones such as -180, gives zero here.
    if (std::fmod(angle, 90.0) == 0.0) {
        // Quarter turns move whole pixels: exact, nothing uncovered.
        QTransform turn;
        turn.rotate(-angle);
        setPicture(source.transformed(turn, Qt::FastTransformation));
        return;
    }
    const QTransform turn = rotation(angle, source.size());
    // For other angles, the picture grows to the bounding box of the turned rectangle, and the
    // uncovered corners keep the background colour.
    const QSize size = turn.mapRect(QRectF(source.rect())).size().toSize();
    QImage rotated(size, QImage::Format_RGB32);
    rotated.fill(QColor::fromRgb(BACKGROUND_COLOUR));
    {
        // The painter lives in its own scope, so it finishes before setPicture takes the image.
        QPainter painter(&rotated);
        painter.setTransform(turn);
        painter.drawImage(0, 0, source);
    }
    setPicture(rotated);
}

void ImageView::cropToSelection() {
    if (!hasSelection()) {
        return;
    }
    const QRect kept = selection_;
    // Cleared first: otherwise pictureChanged would clip the old rectangle, in the old picture's
    // coordinates, against the smaller new picture.
    selection_ = QRect();
    setPicture(picture().copy(kept));
}

void ImageView::adjust(int brightness, int contrast, int saturation) {
    const ImageAdjust adjustment(brightness, contrast, saturation);
    QImage& image = picture_->editableImage();
    // When nothing would change, no pixel is touched and nothing is repainted.
    if (adjustment.changesNothing() || image.isNull()) {
        return;
    }
    // Format_RGB32 rows are whole 32-bit pixels without padding.
    const std::span pixels(reinterpret_cast<std::uint32_t*>(image.bits()),
                           static_cast<std::size_t>(image.sizeInBytes()) / 4);
    adjustment.apply(pixels);
    // The size is unchanged, so a repaint is enough.
    picture_->changed();
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    const QPointF at = mapToScene(event->position().toPoint());
    // The press is kept in view coordinates for the drag-distance test, while at is in scene
    // coordinates for drawing.
    pressPosition_ = event->position().toPoint();
    // A new annotation starts only when none is in progress.
    if (isCreationMode(vectorMode_) && drawing_ == nullptr) {
        drawing_ = createAnnotation(at).release();
        // Added to the scene at once so it shows while being dragged; it joins annotations_ only
        // if finishDrawing keeps it.
        scene_->addItem(drawing_);
        event->accept();
        return;
    }
    if (mouseMode_ == MouseMode::RectangleSelection) {
        selecting_ = true;
        dragStart_ = at;
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    // The point comes from this event, not from the rubber band's report, which lags one
    // move behind and would cut the rectangle short.
    const QPointF at = mapToScene(event->position().toPoint());
    if (drawing_ != nullptr) {
        // extendTo takes item coordinates, hence mapFromScene.
        drawing_->extendTo(drawing_->mapFromScene(at));
        event->accept();
        return;
    }
    if (selecting_) {
        // Moves shorter than the start-drag distance leave the selection as it is.
        if (isDrag(event->position().toPoint())) {
            selection_ = selectionBetween(dragStart_, at);
            viewport()->update();
        }
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const QPointF at = mapToScene(event->position().toPoint());
    if (drawing_ != nullptr) {
        finishDrawing(at);
    } else if (selecting_) {
        selecting_ = false;
        selection_ =
            isDrag(event->position().toPoint()) ? selectionBetween(dragStart_, at) : QRect();
        viewport()->update();
    } else {
        QGraphicsView::mouseReleaseEvent(event);
    }
    // Emitted after every left-button release, whichever mode handled it.
    emit clicked();
}

void ImageView::showEvent(QShowEvent* event) {
    // The scale depends on devicePixelRatioF, so it is worked out again when the view is shown.
    applyZoom();
    QGraphicsView::showEvent(event);
}

void ImageView::drawForeground(QPainter* painter, const QRectF&) {
    if (selection_.isEmpty()) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // A white line under a black dashed one keeps the frame visible on light and dark pixels
    // alike; width 0 keeps it one device pixel wide at any zoom.
    painter->setPen(QPen(Qt::white, 0));
    painter->drawRect(QRectF(selection_));
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->drawRect(QRectF(selection_));
    painter->restore();
}

std::unique_ptr<Annotation> ImageView::createAnnotation(QPointF start) const {
    // Only the four creation modes produce an object; the other modes give nullptr.
    switch (vectorMode_) {
        case VectorMode::FreehandLine:
            return std::make_unique<FreehandAnnotation>(nextObject_, start);
        case VectorMode::StraightLine:
            return std::make_unique<LineAnnotation>(nextObject_, start);
        case VectorMode::Box:
            return std::make_unique<BoxAnnotation>(nextObject_, start);
        case VectorMode::TextBox:
            return std::make_unique<TextAnnotation>(nextObject_, start);
        case VectorMode::None:
        case VectorMode::ObjectSelection:
            break;
    }
    return nullptr;
}

void ImageView::finishDrawing(QPointF at) {
    Annotation* drawn = drawing_;
    drawing_ = nullptr;
    // The release point is applied, so the last movement is not lost.
    drawn->extendTo(drawn->mapFromScene(at));
    if (drawn->isDegenerate()) {
        // A click without a drag draws nothing; the tool stays ready.
        scene_->removeItem(drawn);
        delete drawn;
        return;
    }
    annotations_.push_back(drawn);
    // A kept text annotation goes straight into editing.
    if (auto* text = dynamic_cast<TextAnnotation*>(drawn)) {
        text->startEditing();
    }
    // Emitted only for annotations that are kept.
    emit newObject();
}

void ImageView::pictureChanged() {
    scene_->setSceneRect(QRectF(QPointF(0, 0), picture().size()));
    // The selection is trimmed to the new picture size.
    selection_ = selection_.intersected(picture().rect());
    viewport()->update();
}

void ImageView::applyModes() {
    const bool selectingObjects =
        vectorMode_ == VectorMode::ObjectSelection && mouseMode_ == MouseMode::None;
    // The rubber band is on only in ObjectSelection mode with no mouse mode set.
    setDragMode(selectingObjects ? RubberBandDrag : NoDrag);
    const bool drawing = isCreationMode(vectorMode_) || mouseMode_ == MouseMode::RectangleSelection;
    viewport()->setCursor(drawing ? Qt::CrossCursor : Qt::ArrowCursor);
}

QRect ImageView::selectionBetween(QPointF from, QPointF to) const {
    // Every pixel between the one under the press and the one under the release.
    const QPoint first(static_cast<int>(std::floor(std::min(from.x(), to.x()))),
                       static_cast<int>(std::floor(std::min(from.y(), to.y()))));
    const QPoint last(static_cast<int>(std::floor(std::max(from.x(), to.x()))),
                      static_cast<int>(std::floor(std::max(from.y(), to.y()))));
    return QRect(first, last).intersected(picture().rect());
}

bool ImageView::isDrag(QPoint release) const {
    // The Manhattan distance from the press is compared with the platform's start-drag distance.
    return (release - pressPosition_).manhattanLength() >= QApplication::startDragDistance();
}

bool ImageView::isCreationMode(VectorMode mode) {
    return mode == VectorMode::FreehandLine || mode == VectorMode::StraightLine ||
           mode == VectorMode::Box || mode == VectorMode::TextBox;
}

QTransform ImageView::rotation(double angle, QSize size) {
    QTransform turn;
    turn.rotate(-angle);
    const QRectF bounds = turn.mapRect(QRectF(QPointF(0, 0), size));
    // Shifts the turned picture back to the origin. Example: 200 by 100 turned by 90 has bounds
    // starting at (0, -200), so the shift of (0, 200) gives a 100 by 200 picture at (0, 0).
    return turn * QTransform::fromTranslate(-bounds.left(), -bounds.top());
}

}  // namespace vorlinde
