#pragma once

#include <QString>
#include <functional>
#include <utility>

class QMenu;

namespace vorlinde {

// The application's icon in the notification area: a hint, a pop-up menu on the right
// button, a left click, and short messages.
class TrayIcon {
  public:
    virtual ~TrayIcon() = default;

    // Whether a notification area is there now; the icon appears in one that comes later.
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void setContextMenu(QMenu* menu) = 0;
    // How a message is marked: news, or something that did not work.
    enum class MessageKind { Information, Warning };
    virtual void showMessage(const QString& title, const QString& text, MessageKind kind) = 0;

    // While disabled, the icon ignores the mouse.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }

  protected:
    void leftClicked() const {
        if (enabled_ && clickHandler_) {
            clickHandler_();
        }
    }

  private:
    bool enabled_ = true;
    std::function<void()> clickHandler_;
};

}  // namespace vorlinde
