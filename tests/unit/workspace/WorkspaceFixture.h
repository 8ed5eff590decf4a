#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/ImageView.h"
#include "app/TfMainScreen.h"
#include "platform/fake/FakeScreenCapture.h"

namespace vorlinde {

// A main screen on a fake screen whose dialogs answer as the test says and record what
// they were asked. The window is shown at a fixed size; the picture is the screen's.
class WorkspaceFixture : public testing::Test {
  protected:
    static constexpr int ScreenWidth = 64;
    static constexpr int ScreenHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // Every pixel different: red = x, green = y, blue = x + 3y.
    static QImage patternPicture(int width, int height);

    ImageView& view() const { return *screen->ImageView1(); }
    // Drags with the left button between two points of the picture.
    void drag(QPointF from, QPointF to) const;
    // Draws a box with the given button's tool from one pixel to another.
    void drawWith(int buttonNumber, QPoint from, QPoint to) const;
    void click(int buttonNumber) const;
    // Which of the grouped buttons are down, by number.
    std::vector<int> buttonsDown() const;

    FakeScreenCapture capture{patternPicture(ScreenWidth, ScreenHeight)};
    std::unique_ptr<TfMainScreen> screen;
    QTemporaryDir folder;

    // What the dialogs were asked and what they answer.
    QStringList offeredNames;
    QStringList answers;  // the save dialog's answers in order; empty: cancelled
    QStringList messages;
    QStringList errors;
    QStringList printJobs;
};

}  // namespace vorlinde
