#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GuiThread.h"
#include "ScreenWatcher.h"
#include "XTestInput.h"

class QCheckBox;
class QWidget;

namespace vorlinde {

class MainScreen;
class SettingsDialog;
class VorlindeApplication;

// A user at the private desktop of the test program: mouse and keyboard through XTest,
// eyes on the screen and, for finding where to click, on the application's widgets. Each
// step waits until the application has answered and fails the test when it does not.
class UserFlowFixture : public testing::Test {
  protected:
    static constexpr int kWaitMilliseconds = 15000;

    void SetUp() override;
    void TearDown() override;

    // Polls the condition on the test's thread until it holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition,
                          int milliseconds = kWaitMilliseconds);
    // Runs the function on the application's thread and returns its result.
    template <typename Result>
    static Result onGui(const std::function<Result()>& function);
    static VorlindeApplication& vorlinde();
    static MainScreen& mainScreen();

    void setKeyboardLayout(const std::string& layout);

    // Shows the picture in a window of another program with its top-left corner at the
    // point and waits until the screen shows it pixel for pixel; where it is on the screen.
    QRect showPicture(const QImage& picture, QPoint where);
    // Starts the program that receives keystrokes, with a text field that has the focus.
    void startTarget();
    static QString targetTitle();
    // Clicks into the target's window, as a user does before scanning into it, and waits
    // until it is the active window.
    void workInTarget();
    QString received() const;
    // Closes the target's window as its close box would, and waits until it has gone.
    void closeTarget();

    // Where on the screen the centre of the widget is; the widget is found on the
    // application's thread and must be shown in a window the server has placed.
    QPoint centreOf(const std::function<QWidget*()>& widget);
    void clickOn(const std::function<QWidget*()>& widget);
    // Waits until the widget's window is shown, placed by the window manager where the
    // application thinks it is, and active.
    bool waitForWindow(const std::function<QWidget*()>& window,
                       int milliseconds = kWaitMilliseconds);

    // Presses Ctrl+Alt+B, the hotkey of fresh settings, and waits for the maximised main screen
    // showing the new capture.
    void captureWithHotkey();
    // Sees to it that the box of the symbology (an engine flag) in the settings dialog,
    // opened by "Options", is checked, and presses "Ok".
    void checkInOptions(std::int32_t symbology);
    // Chooses in "Options" what the keystrokes send for a group separator (the entry of that
    // row), types `text` into the field of "this text:" when it is chosen, and presses "Ok".
    void chooseGroupSeparatorInOptions(int choice, const QString& text);
    // Drags a selection in the workspace around the part of the captured screen, with the
    // "Select" tool (picked first unless told otherwise: a user trusts the tool a new
    // capture starts with).
    void selectOnScreen(const QRect& screenRect, bool pickSelectTool = true);
    // Drags across the part of the captured screen with the tool that is picked.
    void dragAcross(const QRect& screenRect);
    // "Read barcodes", and the results dialog it opens.
    void readSelection();
    QString barcodeText();
    // Chooses the window in the results dialog's list and sends the text to it.
    void sendTo(const QString& title);
    // "Copy to clipboard" in the results dialog.
    void copyToClipboard();
    // Another program's view of the clipboard.
    QByteArray clipboardOfAnotherProgram();

    std::unique_ptr<XTestInput> hands;
    std::unique_ptr<ScreenWatcher> eyes;
    QTemporaryDir folder;
    // The picture the workspace captured last.
    QImage captured;

  private:
    void closeGuideOnFirstStart();
    // An earlier test of this program may have left the main screen shown.
    void minimiseMainScreen();

    pid_t viewer_ = -1;
    pid_t target_ = -1;
    QString output_;
};

template <typename Result>
Result UserFlowFixture::onGui(const std::function<Result()>& function) {
    Result result{};
    GuiThread::run([&result, &function] { result = function(); });
    return result;
}

}  // namespace vorlinde
