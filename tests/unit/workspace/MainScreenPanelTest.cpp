#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "platform/fake/FakeScreenCapture.h"

namespace vorlinde {
namespace {

// The panel's controls where the main screen shows them, in its coordinates.
std::vector<QRect> controlRects(const MainScreen& screen) {
    std::vector<QRect> rects;
    std::vector<QWidget*> controls;
    for (const PanelAction action : MainScreen::panelActions()) {
        controls.push_back(screen.panelButton(action));
    }
    controls.push_back(screen.optionsButton());
    controls.push_back(screen.minimiseButton());
    for (const QWidget* control : controls) {
        rects.emplace_back(control->mapTo(&screen, QPoint(0, 0)), control->size());
    }
    return rects;
}

// A maximised main screen on screens of these widths: on a small one the buttons carry on in
// a second row instead of leaving the right end of the panel, "Minimize" with it, off the
// screen.
class MainScreenPanelTest : public testing::TestWithParam<int> {};

TEST_P(MainScreenPanelTest, EveryControlIsInsideTheWindowAndNoneOverlaps) {
    const int width = GetParam();
    FakeScreenCapture capture;
    MainScreen screen(capture);
    EXPECT_LE(screen.minimumSizeHint().width(), 1024) << "too wide for a small screen";
    screen.resize(width, 700);
    screen.show();
    QApplication::processEvents();
    ASSERT_EQ(screen.width(), width);

    const std::vector<QRect> rects = controlRects(screen);
    for (std::size_t k = 0; k < rects.size(); ++k) {
        EXPECT_TRUE(screen.rect().contains(rects[k])) << "control " << k << " is cut off";
        for (std::size_t other = k + 1; other < rects.size(); ++other) {
            EXPECT_FALSE(rects[k].intersects(rects[other])) << k << " overlaps " << other;
        }
    }
    // The status label ends at the right of the panel; the picture keeps nearly all height.
    const QLabel* status = screen.statusLabel();
    EXPECT_GE(status->mapTo(&screen, QPoint(status->width(), 0)).x(), width - 8);
    EXPECT_GT(screen.imageView()->height(), 700 - 100);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, MainScreenPanelTest, testing::Values(1920, 1280, 1024));

TEST(MainScreenPanelWideTest, OnAWideScreenThePanelIsOneRow) {
    FakeScreenCapture capture;
    MainScreen screen(capture);
    screen.resize(2560, 700);
    screen.show();
    QApplication::processEvents();
    const std::vector<QRect> rects = controlRects(screen);
    for (const QRect& rect : rects) {
        EXPECT_EQ(rect.center().y(), rects.front().center().y());
    }
    const QLabel* status = screen.statusLabel();
    EXPECT_NEAR(status->mapTo(&screen, QPoint(0, 0)).y() + status->height() / 2,
                rects.front().center().y(), 1);
}

}  // namespace
}  // namespace vorlinde
