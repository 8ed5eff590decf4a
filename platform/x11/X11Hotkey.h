#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <map>
#include <memory>

#include "platform/Hotkey.h"

struct _XDisplay;
union _XEvent;

namespace vorlinde {

// Hotkeys as passive key grabs on the root window, on a connection of their own to the
// X server that Qt uses. Each combination is grabbed with every state of CapsLock and
// NumLock, because the server compares the lock modifiers too, and grabbed again whenever
// the keyboard mapping changes, since a layout switch can move a letter to another key.
// A grab is never given up while its key stays: the server announces a new keyboard for
// every layout switch and whenever another device (XTest among them) starts typing, and a
// press that came while the grab was away would reach the focused window instead.
class X11Hotkey : public QObject, public Hotkey {
    Q_OBJECT

  public:
    // Null unless the application runs on the xcb platform and the display opens.
    static std::unique_ptr<X11Hotkey> create();
    ~X11Hotkey() override;

    bool registerHotkey(int identifier, int modifiers, int keyCode) override;
    void unregisterHotkey(int identifier) override;

  private:
    struct Binding {
        unsigned long keysym = 0;
        unsigned int modifiers = 0;
        // Where the combination is grabbed right now; keycode 0 when it is not.
        unsigned int keycode = 0;
        unsigned int numLockMask = 0;
        bool held = false;
    };

    explicit X11Hotkey(_XDisplay* display);

    bool grab(Binding& binding);
    void ungrab(Binding& binding);
    // Releases the grabs of `old` that `kept` does not hold too.
    void release(const Binding& old, const Binding& kept);
    void regrabAll();
    // Follows the binding's keysym to where the keyboard has it now.
    bool regrab(Binding& binding);
    void processEvents();
    void dispatch(_XEvent& event);
    void drainLater();
    unsigned int keycodeFor(unsigned long keysym) const;
    unsigned int numLockMask() const;

    _XDisplay* display_;
    unsigned long root_;
    int xkbEventType_ = -1;
    bool remapPending_ = false;
    QSocketNotifier notifier_;
    std::multimap<int, Binding> bindings_;
};

}  // namespace vorlinde
