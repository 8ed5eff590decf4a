/*
 * Exercises ImageView through WorkspaceFixture, which supplies the view, a drag helper and a 64 x
 * 48 pattern picture. The tests cover rubber-band selection and its clamping to the picture, and
 * copying a selection without annotations. They also cover burning annotations into a separate
 * image, including the highlight blend, and turning picture and annotations together. Zoom limits,
 * fitting to the viewport and text notes complete the set. Two helpers build a solid-filled style
 * and a box annotation whose corners sit on pixel centres.
 */
#include "app/ImageView.h"

#include <gtest/gtest.h>

#include <QImage>

#include "WorkspaceFixture.h"
#include "app/Annotation.h"
#include "app/BoxAnnotation.h"
#include "app/TextAnnotation.h"

namespace vorlinde {
namespace {

using ImageViewTest = WorkspaceFixture;

// Only the fill is set; every other field keeps the AnnotationStyle default.
AnnotationStyle filled(QRgb colour) {
    AnnotationStyle style;
    style.solidBrush = true;
    style.brushColour = QColor::fromRgb(colour);
    return style;
}

// Adding 0.5 puts both corners on pixel centres, so first and last are both inside the box. For
// example, (0,0) to (63,47) covers the whole 64 x 48 picture.
std::unique_ptr<BoxAnnotation> box(const AnnotationStyle& style, QPoint first, QPoint last) {
    auto made = std::make_unique<BoxAnnotation>(style, QPointF(first) + QPointF(0.5, 0.5));
    made->extendTo(QPointF(last) + QPointF(0.5, 0.5));
    return made;
}

TEST_F(ImageViewTest, DraggedSelectionReachesThePixelUnderTheRelease) {
    // Each move event carries its own point; the selection must not lag one move behind.
    drag(QPointF(10.5, 12.5), QPointF(30.5, 20.5));
    ASSERT_TRUE(view().hasSelection());
    // QRect built from two points is inclusive, so this selection runs from column 10 to 30, 21
    // pixels wide, with the release pixel included.
    EXPECT_EQ(view().selection(), QRect(QPoint(10, 12), QPoint(30, 20)));

    // A drag up and to the left must still give a normalised rectangle with the start as its
    // bottom-right corner.
    drag(QPointF(40.5, 30.5), QPointF(35.5, 25.5));  // up and to the left
    EXPECT_EQ(view().selection(), QRect(QPoint(35, 25), QPoint(40, 30)));
}

TEST_F(ImageViewTest, SelectionStopsAtThePictureAndAClickRemovesIt) {
    // The release at (90, -20) lies outside the picture, so it is clamped to column 63 and row 0,
    // and the rectangle runs from there down to the start row 40.
    drag(QPointF(50.5, 40.5), QPointF(90.0, -20.0));
    EXPECT_EQ(view().selection(), QRect(QPoint(50, 0), QPoint(63, 40)));
    // Press and release on one pixel count as a click, which clears the selection rather than
    // making a 1 x 1 one.
    drag(QPointF(5.5, 5.5), QPointF(5.5, 5.5));
    EXPECT_FALSE(view().hasSelection());
}

// A black box covers the whole picture, yet the copy must equal the bare pattern. The format must
// be RGB888, with no alpha. With no selection the copy is a null image.
TEST_F(ImageViewTest, CopiesTheSelectionWithoutAnnotationsIn24Bits) {
    view().addAnnotation(box(filled(0xFF000000), QPoint(0, 0), QPoint(63, 47)));
    view().setSelection(QRect(5, 6, 7, 8));
    const QImage copy = view().copySelection();
    ASSERT_EQ(copy.format(), QImage::Format_RGB888);
    EXPECT_EQ(copy.convertToFormat(QImage::Format_RGB32),
              patternPicture(ScreenWidth, ScreenHeight).copy(5, 6, 7, 8));
    view().deselect();
    EXPECT_TRUE(view().copySelection().isNull());
}

// The result is a bitwise AND with the brush colour, here yellow 0xFFFFFF00. For example, 0x3366CC
// AND 0xFFFF00 gives 0x336600, white takes the brush colour, and black stays black.
TEST_F(ImageViewTest, HighlightAndsEveryPixelUnderItWithTheBrushColour) {
    QImage picture(4, 1, QImage::Format_RGB32);
    const QRgb before[] = {0xFFFFFFFF, 0xFF000000, 0xFF3366CC, 0xFF8899AA};
    for (int x = 0; x < 4; ++x) {
        picture.setPixel(x, 0, before[x]);
    }
    view().setPicture(picture);
    AnnotationStyle highlighter = filled(AnnotationStyle::YELLOW);
    highlighter.highlight = true;
    view().addAnnotation(box(highlighter, QPoint(0, 0), QPoint(2, 0)));

    const QImage burnt = view().pictureWithAnnotations();
    EXPECT_EQ(burnt.pixel(0, 0), 0xFFFFFF00U);  // white becomes yellow
    EXPECT_EQ(burnt.pixel(1, 0), 0xFF000000U);  // black stays black
    EXPECT_EQ(burnt.pixel(2, 0), 0xFF336600U);
    EXPECT_EQ(burnt.pixel(3, 0), 0xFF8899AAU);  // outside the box
    // Burning works on a copy, so the stored picture must compare equal afterwards.
    EXPECT_EQ(view().picture(), picture) << "burning must not touch the picture";
}

struct QuarterTurn {
    double angle;
    QPoint pixelFrom;  // where a pixel of the 64 x 48 picture was
    QPoint pixelTo;    // where it is after the turn
};

class ImageViewRotationTest : public WorkspaceFixture,
                              public testing::WithParamInterface<QuarterTurn> {};

// The expected image is the burnt picture turned by a plain QTransform. Annotations are turned
// before the picture here, and the burnt result must match pixel for pixel.
TEST_P(ImageViewRotationTest, TurnsPictureAndAnnotationsTogetherPixelForPixel) {
    const QuarterTurn turn = GetParam();
    const QImage original = view().picture();
    view().addAnnotation(box(filled(0xFF00FF00), QPoint(2, 3), QPoint(10, 7)));
    QImage expected = view().pictureWithAnnotations();
    QTransform quarter;
    // QTransform::rotate turns clockwise on a y-down image, so the negative angle makes it the
    // counter-clockwise turn the suite's name describes.
    quarter.rotate(-turn.angle);
    expected = expected.transformed(quarter);

    view().rotateAnnotations(turn.angle);
    view().rotatePicture(turn.angle);

    EXPECT_EQ(view().picture().pixel(turn.pixelTo), original.pixel(turn.pixelFrom));
    EXPECT_EQ(view().pictureWithAnnotations(), expected);
}

// Worked cases: 90 brings the top-right pixel (63,0) to the origin, 270 brings the bottom-left
// (0,47), and 180 brings the bottom-right (63,47).
INSTANTIATE_TEST_SUITE_P(CounterClockwise, ImageViewRotationTest,
                         testing::Values(QuarterTurn{90, QPoint(63, 0), QPoint(0, 0)},
                                         QuarterTurn{270, QPoint(0, 47), QPoint(0, 0)},
                                         QuarterTurn{180, QPoint(63, 47), QPoint(0, 0)}));

// A 45-degree turn enlarges the bounding box beyond 64 wide, and the corner pixels the turned
// picture does not cover take BACKGROUND_COLOUR.
TEST_F(ImageViewTest, AnOddAngleFillsTheUncoveredCornersWithTheBackground) {
    view().rotatePicture(45);
    EXPECT_GT(view().picture().width(), ScreenWidth);
    EXPECT_EQ(view().picture().pixel(0, 0), ImageView::BACKGROUND_COLOUR);
}

// Zoom is a percentage: 150 gives a transform scale of 1.5, and the following 0 and -10 must leave
// it there.
TEST_F(ImageViewTest, ZoomIgnoresZeroAndNegativeValues) {
    view().setZoom(150);
    view().setZoom(0);
    view().setZoom(-10);
    EXPECT_EQ(view().zoom(), 150);
    EXPECT_DOUBLE_EQ(view().transform().m11(), 1.5);
}

// After fit, the mapped picture may not exceed the viewport in either direction and must touch it
// in at least one, within 1e-6 for floating-point error.
TEST_F(ImageViewTest, FitShowsTheWholePictureAsLargeAsTheViewAllows) {
    view().fit();
    const QRectF shown = view().transform().mapRect(QRectF(view().picture().rect()));
    const QSizeF area = view().viewport()->size();
    EXPECT_LE(shown.width(), area.width() + 1e-6);
    EXPECT_LE(shown.height(), area.height() + 1e-6);
    EXPECT_TRUE(qAbs(shown.width() - area.width()) < 1e-6 ||
                qAbs(shown.height() - area.height()) < 1e-6);
}

// The note spans (1,1) to (60,40). Its letters must produce more than ten pixels with grey below
// 100, and pixel (58,38), in the corner away from the text, must show the yellow fill.
TEST_F(ImageViewTest, ATextBoxKeepsItsTextInTheBurntCopy) {
    AnnotationStyle note = filled(AnnotationStyle::YELLOW);
    auto text = std::make_unique<TextAnnotation>(note, QPointF(1, 1));
    text->extendTo(QPointF(60, 40));
    text->setText(QStringLiteral("WWWW"));
    view().addAnnotation(std::move(text));
    const QImage burnt = view().pictureWithAnnotations();
    int dark = 0;
    for (int y = 2; y < 40; ++y) {
        for (int x = 2; x < 60; ++x) {
            dark += qGray(burnt.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10) << "the letters are drawn";
    EXPECT_EQ(burnt.pixel(58, 38), 0xFFFFFF00U) << "the note is filled";
}

}  // namespace
}  // namespace vorlinde
