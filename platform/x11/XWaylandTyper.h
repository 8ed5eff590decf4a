#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/wayland/TextTyper.h"

struct _XDisplay;

namespace vorlinde {

// Types through XTest into an X11 program that runs on XWayland: XWayland hands XTest's
// keys to its own windows only, so this way types only while one of them has the keyboard
// focus. The keymap is read afresh for every text (another tool, wtype above all, may
// have replaced it since); characters it lacks are put on unused keys while they are typed.
class XWaylandTyper : public TextTyper {
  public:
    // On the X display named `display` (DISPLAY's form); null without such a display or
    // without its XTest extension.
    static std::unique_ptr<XWaylandTyper> open(const char* display);
    ~XWaylandTyper() override;
    XWaylandTyper(const XWaylandTyper&) = delete;
    XWaylandTyper& operator=(const XWaylandTyper&) = delete;

    Result type(const QString& text) override;
    QString errorText() const override { return errorText_; }

  private:
    explicit XWaylandTyper(_XDisplay* display);
    bool x11WindowFocused();
    bool typeKeysym(unsigned long keysym);
    void borrowKey(unsigned char code, unsigned long keysym);
    void returnBorrowedKeys();

    _XDisplay* display_;
    std::vector<unsigned char> borrowed_;
    QString errorText_;
};

}  // namespace vorlinde
