#include "platform/x11/X11Hotkey.h"

#include "platform/x11/X11KeysymLookup.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

// Xlib last: its macros (None, Bool, KeyPress) collide with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vorlinde {
namespace {

// Keys outside the letter, digit and function key ranges.
constexpr std::array<std::pair<int, KeySym>, 38> KEY_SYMS{{
    {8, XK_BackSpace},      {9, XK_Tab},           {13, XK_Return},       {19, XK_Pause},
    {27, XK_Escape},        {32, XK_space},        {33, XK_Prior},        {34, XK_Next},
    {35, XK_End},           {36, XK_Home},         {37, XK_Left},         {38, XK_Up},
    {39, XK_Right},         {40, XK_Down},         {44, XK_Print},        {45, XK_Insert},
    {46, XK_Delete},        {106, XK_KP_Multiply}, {107, XK_KP_Add},      {109, XK_KP_Subtract},
    {110, XK_KP_Decimal},   {111, XK_KP_Divide},   {145, XK_Scroll_Lock}, {186, XK_semicolon},
    {187, XK_equal},        {188, XK_comma},       {189, XK_minus},       {190, XK_period},
    {191, XK_slash},        {192, XK_grave},       {219, XK_bracketleft}, {220, XK_backslash},
    {221, XK_bracketright}, {222, XK_apostrophe},  {226, XK_less},        {12, XK_Clear},
    {3, XK_Cancel},         {47, XK_Help},
}};

KeySym keysymFor(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z') {
        return XK_a + static_cast<KeySym>(keyCode - 'A');
    }
    if (keyCode >= '0' && keyCode <= '9') {
        return XK_0 + static_cast<KeySym>(keyCode - '0');
    }
    if (keyCode >= 96 && keyCode <= 105) {
        return XK_KP_0 + static_cast<KeySym>(keyCode - 96);
    }
    if (keyCode >= 112 && keyCode <= 135) {
        return XK_F1 + static_cast<KeySym>(keyCode - 112);
    }
    const auto known = std::find_if(KEY_SYMS.begin(), KEY_SYMS.end(), [keyCode](const auto& entry) {
        return entry.first == keyCode;
    });
    return known == KEY_SYMS.end() ? NoSymbol : known->second;
}

unsigned int xModifiers(int modifiers) {
    unsigned int mask = 0;
    if (modifiers & Hotkey::MOD_SHIFT) {
        mask |= ShiftMask;
    }
    if (modifiers & Hotkey::MOD_CONTROL) {
        mask |= ControlMask;
    }
    if (modifiers & Hotkey::MOD_ALT) {
        mask |= Mod1Mask;
    }
    // Super sits on Mod4 in the keymaps of X.Org's keyboard rules and of the desktops.
    if (modifiers & Hotkey::MOD_SUPER) {
        mask |= Mod4Mask;
    }
    return mask;
}

// Set by the error handler that is installed only while grabs are being checked.
bool grabRefused = false;

int recordGrabError(Display*, XErrorEvent*) {
    grabRefused = true;
    return 0;
}

// The passive grabs compare the lock modifiers too, so each combination needs all four.
std::array<unsigned int, 4> lockCombinations(unsigned int numLock) {
    return {0U, static_cast<unsigned int>(LockMask), numLock,
            numLock | static_cast<unsigned int>(LockMask)};
}

}  // namespace

std::unique_ptr<X11Hotkey> X11Hotkey::create() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return nullptr;
    }
    // The same server as Qt's, on a connection whose errors and events are ours alone.
    Display* display = XOpenDisplay(XDisplayString(x11->display()));
    if (display == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11Hotkey>(new X11Hotkey(display));
}

X11Hotkey::X11Hotkey(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      notifier_(ConnectionNumber(display), QSocketNotifier::Read) {
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display_, &opcode, &eventBase, &errorBase, &major, &minor)) {
        xkbEventType_ = eventBase;
        XkbSelectEvents(display_, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
        // A held hotkey then repeats as presses without releases, which are ignored.
        XkbSetDetectableAutoRepeat(display_, True, nullptr);
    }
    connect(&notifier_, &QSocketNotifier::activated, this, &X11Hotkey::processEvents);
    XFlush(display_);
}

X11Hotkey::~X11Hotkey() {
    for (auto& [identifier, binding] : bindings_) {
        ungrab(binding);
    }
    XCloseDisplay(display_);
}

bool X11Hotkey::registerHotkey(int identifier, int modifiers, int keyCode) {
    Binding binding;
    binding.keysym = keysymFor(keyCode);
    binding.modifiers = xModifiers(modifiers);
    const bool grabbed = binding.keysym != NoSymbol && grab(binding);
    if (grabbed) {
        bindings_.emplace(identifier, binding);
    }
    drainLater();
    return grabbed;
}

void X11Hotkey::unregisterHotkey(int identifier) {
    auto [first, last] = bindings_.equal_range(identifier);
    for (auto it = first; it != last; ++it) {
        ungrab(it->second);
    }
    bindings_.erase(first, last);
    XSync(display_, False);
    drainLater();
}

bool X11Hotkey::grab(Binding& binding) {
    const unsigned int keycode = keycodeFor(binding.keysym);
    if (keycode == 0) {
        return false;
    }
    binding.keycode = keycode;
    binding.numLockMask = numLockMask();
    grabRefused = false;
    XErrorHandler previous = XSetErrorHandler(recordGrabError);
    for (const unsigned int locks : lockCombinations(binding.numLockMask)) {
        XGrabKey(display_, static_cast<int>(keycode), binding.modifiers | locks, root_, False,
                 GrabModeAsync, GrabModeAsync);
    }
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (grabRefused) {
        // Another client holds at least one of the four; release the ones we got.
        ungrab(binding);
        XSync(display_, False);
        return false;
    }
    return true;
}

void X11Hotkey::ungrab(Binding& binding) {
    release(binding, Binding{});
    binding.keycode = 0;
    binding.held = false;
}

void X11Hotkey::release(const Binding& old, const Binding& kept) {
    if (old.keycode == 0) {
        return;
    }
    const auto keptLocks = lockCombinations(kept.numLockMask);
    for (const unsigned int locks : lockCombinations(old.numLockMask)) {
        const bool stillHeld = kept.keycode == old.keycode && kept.modifiers == old.modifiers &&
                               std::ranges::find(keptLocks, locks) != keptLocks.end();
        if (!stillHeld) {
            XUngrabKey(display_, static_cast<int>(old.keycode), old.modifiers | locks, root_);
        }
    }
}

void X11Hotkey::regrabAll() {
    for (auto& [identifier, binding] : bindings_) {
        if (!regrab(binding)) {
            qWarning("The hotkey could not be grabbed again after the keyboard changed");
        }
    }
    XSync(display_, False);
}

bool X11Hotkey::regrab(Binding& binding) {
    if (binding.keycode != 0 && keycodeFor(binding.keysym) == binding.keycode &&
        numLockMask() == binding.numLockMask) {
        return true;
    }
    // The new place is taken before the old one is given up, so that no press falls between.
    Binding moved = binding;
    moved.held = false;
    if (!grab(moved)) {
        ungrab(binding);
        return false;
    }
    release(binding, moved);
    binding = moved;
    return true;
}

unsigned int X11Hotkey::keycodeFor(unsigned long keysym) const {
    return X11KeysymLookup::find(display_, keysym, std::numeric_limits<int>::max()).keycode;
}

unsigned int X11Hotkey::numLockMask() const {
    XModifierKeymap* modifiers = XGetModifierMapping(display_);
    if (modifiers == nullptr) {
        return 0;
    }
    const KeyCode numLock = XKeysymToKeycode(display_, XK_Num_Lock);
    unsigned int mask = 0;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int i = 0; i < modifiers->max_keypermod; ++i) {
            if (modifiers->modifiermap[modifier * modifiers->max_keypermod + i] == numLock) {
                mask |= 1U << modifier;
            }
        }
    }
    XFreeModifiermap(modifiers);
    return mask;
}

void X11Hotkey::processEvents() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        dispatch(event);
    }
    if (remapPending_) {
        remapPending_ = false;
        regrabAll();
        drainLater();
    }
}

void X11Hotkey::dispatch(XEvent& event) {
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        remapPending_ = true;
        return;
    }
    if (event.type == xkbEventType_) {
        const int xkbType = reinterpret_cast<const XkbAnyEvent*>(&event)->xkb_type;
        remapPending_ = remapPending_ || xkbType == XkbNewKeyboardNotify || xkbType == XkbMapNotify;
        return;
    }
    if (event.type != KeyPress && event.type != KeyRelease) {
        return;
    }
    const unsigned int pressed = event.xkey.state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
    // Copied first: the handler may register or unregister and change the bindings.
    std::vector<int> activated;
    for (auto& [identifier, binding] : bindings_) {
        if (binding.keycode != event.xkey.keycode) {
            continue;
        }
        if (event.type == KeyRelease) {
            binding.held = false;
        } else if (pressed == binding.modifiers && !binding.held) {
            binding.held = true;
            activated.push_back(identifier);
        }
    }
    for (const int identifier : activated) {
        activate(identifier);
    }
}

void X11Hotkey::drainLater() {
    // Round trips can read events into Xlib's queue without waking the socket notifier.
    QTimer::singleShot(0, this, &X11Hotkey::processEvents);
}

}  // namespace vorlinde
