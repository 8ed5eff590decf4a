/*
 * Checks that WaylandScreenCapture asks its sources in order, crops the first real picture to the
 * requested rectangle as RGB32 and stops asking. If no source gives a picture, it returns a null
 * image with every reason in errorText. ScriptedSource returns a fixed picture and reason and
 * counts its calls in an int the fixture owns.
 */
#include "platform/wayland/WaylandScreenCapture.h"

#include <gtest/gtest.h>

namespace vorlinde {
namespace {

// A source that answers with a given picture or reason and counts its calls.
class ScriptedSource : public ScreenshotSource {
  public:
    ScriptedSource(QImage picture, QString whyNot, int& calls)
        : picture_(std::move(picture)), whyNot_(std::move(whyNot)), calls_(calls) {}

    // Sets the reason on every call, to an empty text when none was scripted.
    QImage grab(QString& whyNot) override {
        ++calls_;
        whyNot = whyNot_;
        return picture_;
    }

  private:
    QImage picture_;
    QString whyNot_;
    int& calls_;
};

QImage screen(QColor colour) {
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(colour);
    // A red pixel at (10, 5) marks where a crop from that point must start.
    picture.setPixelColor(10, 5, Qt::red);
    return picture;
}

class WaylandScreenCaptureTest : public testing::Test {
  protected:
    void addSource(QImage picture, QString whyNot) {
        // Each counter lives on the heap, so the reference a source holds stays valid while calls_
        // grows.
        calls_.push_back(std::make_unique<int>(0));
        sources_.push_back(std::make_unique<ScriptedSource>(std::move(picture), std::move(whyNot),
                                                            *calls_.back()));
    }
    // Moves the sources into the capture, so call it once, after every addSource; calls_ stays
    // here for the checks.
    WaylandScreenCapture make() { return WaylandScreenCapture(std::move(sources_)); }
    int calls(std::size_t source) const { return *calls_[source]; }

    std::vector<std::unique_ptr<ScreenshotSource>> sources_;
    std::vector<std::unique_ptr<int>> calls_;
};

TEST_F(WaylandScreenCaptureTest, FirstSourceWithAPictureWinsAndLaterOnesAreNotAsked) {
    addSource({}, QStringLiteral("screenshot portal: no portal"));
    addSource(screen(Qt::white), {});
    addSource(screen(Qt::blue), {});
    WaylandScreenCapture capture = make();

    // Crops 4 by 3 pixels from (10, 5) of the white screen, so (0, 0) is the red pixel and (1, 0)
    // is white.
    const QImage picture = capture.capture(10, 5, 4, 3);

    ASSERT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(1, 0), QColor(Qt::white));
    EXPECT_EQ(calls(0), 1);
    EXPECT_EQ(calls(2), 0);
    EXPECT_TRUE(capture.errorText().isEmpty());
}

TEST_F(WaylandScreenCaptureTest, NoPictureFromAnySourceIsANullImageWithEveryReason) {
    addSource({}, QStringLiteral("screenshot portal: the desktop portal offers no Screenshot"));
    // A picture of no size counts as a failure and is reported as an empty picture.
    addSource(QImage(0, 0, QImage::Format_RGB32), {});
    addSource({}, QStringLiteral("grim failed: compositor doesn't support screencopy"));
    WaylandScreenCapture capture = make();

    EXPECT_TRUE(capture.capture(0, 0, 40, 30).isNull());
    const QString error = capture.errorText();
    EXPECT_TRUE(error.contains(QStringLiteral("offers no Screenshot"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("an empty picture"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("screencopy"))) << error.toStdString();
}

TEST_F(WaylandScreenCaptureTest, ASuccessClearsTheEarlierError) {
    addSource(screen(Qt::white), {});
    WaylandScreenCapture withPicture = make();
    // A zero width gives a null image and an error even though the source has a picture; the next
    // good capture must clear that error.
    EXPECT_TRUE(withPicture.capture(0, 0, 0, 5).isNull());
    EXPECT_FALSE(withPicture.errorText().isEmpty());
    EXPECT_FALSE(withPicture.capture(0, 0, 5, 5).isNull());
    EXPECT_TRUE(withPicture.errorText().isEmpty());
}

TEST(WaylandScreenCaptureWithoutSources, SaysThatNoWayIsKnown) {
    WaylandScreenCapture capture({});
    EXPECT_TRUE(capture.capture(0, 0, 10, 10).isNull());
    EXPECT_FALSE(capture.errorText().isEmpty());
}

}  // namespace
}  // namespace vorlinde
