#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

struct _XDisplay;

namespace vorlinde {

// The user's eyes in the user-flow tests: what the X server shows, read on a connection of
// its own, as opposed to what the application believes it shows.
class ScreenWatcher {
  public:
    explicit ScreenWatcher(const std::string& displayName);
    ~ScreenWatcher();
    ScreenWatcher(const ScreenWatcher&) = delete;
    ScreenWatcher& operator=(const ScreenWatcher&) = delete;

    bool ready() const { return display_ != nullptr; }

    // Where the visible top-level window with exactly this title is; empty when there is none.
    QRect windowWithTitle(const QString& title);
    // The title of the window the window manager has made active; empty when none is.
    QString activeWindowTitle();
    // Where the window's top-left corner is on the screen, as the server has placed it.
    std::optional<QPoint> originOf(unsigned long window);
    // Asks the visible window with exactly this title to close, as its close box does;
    // false when there is none.
    bool requestClose(const QString& title);
    // Whether the screen shows the picture pixel for pixel in the rectangle.
    bool shows(const QImage& picture, const QRect& where);

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace vorlinde
