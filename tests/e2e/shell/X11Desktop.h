#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "RequestRecorder.h"
#include "XSession.h"

struct _XDisplay;

namespace vorlinde::e2e {

// A private desktop for one test: an X session with a window manager and, when asked for, a
// tray; a fresh home folder, and the programs under test on it.
class X11Desktop {
  public:
    explicit X11Desktop(bool withTray);
    ~X11Desktop();

    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool ready() const { return display_ != nullptr; }
    const QString& error() const { return error_; }
    _XDisplay* display() const { return display_; }
    const QString& displayName() const { return displayName_; }

    // The environment of a new user on this desktop.
    QProcessEnvironment environment() const;
    QString configPath() const;
    void writeConfig(const QByteArray& content) const;
    QByteArray readConfig() const;

    // Starts a program on this desktop; it is ended with the desktop.
    QProcess& start(const QString& program, const QStringList& arguments = {});
    // Runs a program to its end and returns its standard output.
    QString run(const QString& program, const QStringList& arguments);

    // Switches the keyboard to the layout ("de"); false when it fails.
    bool setKeyboardLayout(const QString& layout) {
        return session_.setKeyboardLayout(layout.toStdString());
    }
    // Waits until a program holds the key that gives the keysym now with exactly these X
    // modifiers (ControlMask | Mod1Mask for Ctrl+Alt), whatever the state of CapsLock and
    // NumLock: a hotkey that is ready for a press.
    bool waitForGrab(unsigned long keysym, unsigned int modifiers);
    // Presses a combination through XTest ("ctrl+w").
    void key(const QString& combination);

    // Visible top-level windows whose title is exactly title.
    std::vector<unsigned long> visibleWindows(const QString& title);
    bool isMaximised(unsigned long window);
    // Asks the window to close as its close box would.
    void requestClose(unsigned long window);
    unsigned int pixel(int x, int y);
    // The key that gives the symbol in the current layout, read fresh from the server.
    unsigned int keycodeOf(unsigned long keysym);
    void setRootColour(unsigned int rgb);
    int screenWidth() const;
    int screenHeight() const;

    // Polls condition until it holds or the time is up; the outcome of the last poll.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000);

  private:
    QTemporaryDir home_;
    XSession session_;
    QString displayName_;
    _XDisplay* display_ = nullptr;
    // Every key grab requested on this desktop since it started.
    std::unique_ptr<RequestRecorder> grabs_;
    QString error_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};

// Holds a key combination on the root window from a client of its own, as another
// program that uses the same hotkey would.
class KeyGrabber {
  public:
    KeyGrabber(const QString& displayName, unsigned long keysym, unsigned int modifiers);
    ~KeyGrabber();
    bool grabbed() const { return grabbed_; }

  private:
    _XDisplay* display_ = nullptr;
    unsigned int keycode_ = 0;
    unsigned int modifiers_ = 0;
    bool grabbed_ = false;
};

// Whether a client may grab the combination right now (nobody else holds it).
bool combinationIsFree(const QString& displayName, unsigned long keysym, unsigned int modifiers);

}  // namespace vorlinde::e2e
