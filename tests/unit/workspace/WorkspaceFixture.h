#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/PanelAction.h"
#include "platform/fake/FakeScreenCapture.h"

namespace vorlinde {

// A main screen on a fake screen whose dialogs answer as the test says and record what
// they were asked. The window is shown at a fixed size; the picture is the screen's.
class WorkspaceFixture : public testing::Test {
  protected:
    using Actions = std::vector<PanelAction>;

    static constexpr int ScreenWidth = 64;
    static constexpr int ScreenHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // Every pixel different: red = x, green = y, blue = x + 3y.
    static QImage patternPicture(int width, int height);

    ImageView& view() const { return *screen->imageView(); }
    // Drags with the left button between two points of the picture.
    void drag(QPointF from, QPointF to) const;
    // Draws a box with the given button's tool from one pixel to another.
    void drawWith(PanelAction tool, QPoint from, QPoint to) const;
    void click(PanelAction action) const;
    // The actions whose buttons are down, in the panel's order.
    Actions buttonsDown() const;

    FakeScreenCapture capture{patternPicture(ScreenWidth, ScreenHeight)};
    std::unique_ptr<MainScreen> screen;
    QTemporaryDir folder;

    // What the dialogs were asked and what they answer.
    QStringList offeredNames;
    QStringList answers;  // the save dialog's answers in order; empty: cancelled
    QStringList messages;
    QStringList errors;
    QStringList printJobs;
};

}  // namespace vorlinde
