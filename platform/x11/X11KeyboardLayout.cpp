#include "platform/x11/X11KeyboardLayout.h"

#include <X11/keysym.h>

#include <thread>
#include <utility>

namespace vorlinde {
namespace {

struct NamedKey {
    std::uint8_t code;
    KeySym keysym;
};

// Keys the key-string language names by virtual-key code, and the modifiers it presses.
constexpr std::array<NamedKey, 41> NAMED_KEYS{{
    {3, XK_Break},
    {8, XK_BackSpace},
    {9, XK_Tab},
    {12, XK_Clear},
    {13, XK_Return},
    {16, XK_Shift_L},
    {17, XK_Control_L},
    {18, XK_Alt_L},
    {19, XK_Pause},
    {20, XK_Caps_Lock},
    {27, XK_Escape},
    {32, XK_space},
    {33, XK_Prior},
    {34, XK_Next},
    {35, XK_End},
    {36, XK_Home},
    {37, XK_Left},
    {38, XK_Up},
    {39, XK_Right},
    {40, XK_Down},
    {42, XK_Print},
    {45, XK_Insert},
    {46, XK_Delete},
    {47, XK_Help},
    {112, XK_F1},
    {113, XK_F2},
    {114, XK_F3},
    {115, XK_F4},
    {116, XK_F5},
    {117, XK_F6},
    {118, XK_F7},
    {119, XK_F8},
    {120, XK_F9},
    {121, XK_F10},
    {122, XK_F11},
    {123, XK_F12},
    {124, XK_F13},
    {125, XK_F14},
    {126, XK_F15},
    {127, XK_F16},
    {KeyboardLayout::ALTGR_KEY, XK_ISO_Level3_Shift},
}};

// Virtual-key codes with no meaning of their own, handed out to the other keys.
constexpr std::uint8_t FIRST_FREE_CODE = 0xBA;
constexpr std::uint8_t LAST_FREE_CODE = 0xF5;

KeySym keysymOfNamedCode(std::uint8_t code) {
    if (code >= 'A' && code <= 'Z') {
        return XK_a + (code - 'A');
    }
    if (code >= '0' && code <= '9') {
        return XK_0 + (code - '0');
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.code == code) {
            return key.keysym;
        }
    }
    return NoSymbol;
}

std::uint8_t namedCodeOfKeysym(KeySym keysym) {
    if (keysym >= XK_a && keysym <= XK_z) {
        return static_cast<std::uint8_t>('A' + (keysym - XK_a));
    }
    if (keysym >= XK_0 && keysym <= XK_9) {
        return static_cast<std::uint8_t>('0' + (keysym - XK_0));
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.keysym == keysym) {
            return key.code;
        }
    }
    return 0;
}

KeySym keysymOfCharacter(char32_t character) {
    switch (character) {
        case '\b':
            return XK_BackSpace;
        case '\t':
            return XK_Tab;
        case '\n':
        case '\r':
            return XK_Return;
        case 0x1B:
            return XK_Escape;
        default:
            break;
    }
    if ((character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0xFF)) {
        return character;
    }
    if (character > 0xFF && character <= 0x10FFFF) {
        return 0x01000000 | character;
    }
    return NoSymbol;
}

}  // namespace

void X11KeyboardLayout::XkbDescDeleter::operator()(XkbDescPtr description) const {
    XkbFreeKeyboard(description, 0, True);
}

X11KeyboardLayout::X11KeyboardLayout(Display* display)
    : display_(display), keymap_(XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd)) {
    XkbStateRec state{};
    if (XkbGetState(display_, XkbUseCoreKbd, &state) == Success) {
        group_ = state.group;
        lockedModifiers_ = state.locked_mods;
    }
    levelThreeMask_ = XkbKeysymToModifiers(display_, XK_ISO_Level3_Shift);
    numLockMask_ = XkbKeysymToModifiers(display_, XK_Num_Lock);
    if (keymap_ == nullptr) {
        return;
    }
    // Spare keycodes are taken from the top, where keyboards rarely have keys.
    for (int keycode = keymap_->max_key_code; keycode >= keymap_->min_key_code; --keycode) {
        if (XkbKeyNumGroups(keymap_.get(), keycode) == 0) {
            freeSpareKeycodes_.push_back(static_cast<KeyCode>(keycode));
        }
    }
}

X11KeyboardLayout::~X11KeyboardLayout() {
    restoreSpareKeycodes();
}

std::uint16_t X11KeyboardLayout::keyForCharacter(char32_t character) {
    const KeySym keysym = keysymOfCharacter(character);
    if (keysym == NoSymbol || keymap_ == nullptr) {
        return NO_KEY;
    }
    KeyPosition position{0, 0};
    if (const auto it = spareKeycodesInUse_.find(keysym); it != spareKeycodesInUse_.end()) {
        position.keycode = it->second;
    } else if (const auto found = findOnLayout(keysym)) {
        position = *found;
    } else {
        position.keycode = spareKeycodeFor(keysym);
    }
    const std::uint8_t code = position.keycode == 0 ? 0 : codeForKeycode(position.keycode);
    if (code == 0) {
        return NO_KEY;
    }
    return static_cast<std::uint16_t>(position.shiftState | code);
}

std::uint8_t X11KeyboardLayout::scanCodeForKey(std::uint8_t code) {
    if (keycodeOfCode_[code] == 0 && keymap_ != nullptr) {
        const KeyCode keycode = keycodeForNamedCode(code);
        if (keycode != 0) {
            bind(code, keycode);
        }
    }
    return keycodeOfCode_[code];
}

bool X11KeyboardLayout::numLockOn() const {
    XkbStateRec state{};
    return XkbGetState(display_, XkbUseCoreKbd, &state) == Success &&
           (state.locked_mods & numLockMask_) != 0;
}

void X11KeyboardLayout::setNumLock(bool on) {
    if (numLockMask_ == 0) {
        return;
    }
    XkbLockModifiers(display_, XkbUseCoreKbd, numLockMask_, on ? numLockMask_ : 0);
    XSync(display_, False);
}

void X11KeyboardLayout::restoreSpareKeycodes() {
    if (spareKeycodesInUse_.empty()) {
        return;
    }
    XSync(display_, False);
    std::this_thread::sleep_for(SPARE_KEY_HOLD_TIME);
    for (const auto& [keysym, keycode] : spareKeycodesInUse_) {
        KeySym nothing = NoSymbol;
        XChangeKeyboardMapping(display_, keycode, 1, &nothing, 1);
        const std::uint8_t code = codeOfKeycode_[keycode];
        keycodeOfCode_[code] = 0;
        codeOfKeycode_[keycode] = 0;
        freeSpareKeycodes_.push_back(keycode);
    }
    spareKeycodesInUse_.clear();
    XSync(display_, False);
}

// The keycode and the modifiers that give `keysym` in the active group, preferring fewer
// modifiers, then the lower keycode.
std::optional<X11KeyboardLayout::KeyPosition> X11KeyboardLayout::findOnLayout(KeySym keysym) const {
    struct Choice {
        unsigned int modifiers;
        std::uint16_t shiftState;
    };
    const std::array<Choice, 4> choices{{
        {0, 0},
        {ShiftMask, SHIFT},
        {levelThreeMask_, ALTGR},
        {ShiftMask | levelThreeMask_, static_cast<std::uint16_t>(SHIFT | ALTGR)},
    }};
    const std::size_t usableChoices = levelThreeMask_ == 0 ? 2 : 4;
    for (std::size_t c = 0; c < usableChoices; ++c) {
        for (int keycode = keymap_->min_key_code; keycode <= keymap_->max_key_code; ++keycode) {
            const auto key = static_cast<KeyCode>(keycode);
            const int group = groupOf(key);
            if (group < 0) {
                continue;
            }
            const int level = levelOf(key, group, choices[c].modifiers | lockedModifiers_);
            if (level < XkbKeyGroupWidth(keymap_.get(), key, group) &&
                XkbKeySymEntry(keymap_.get(), key, level, group) == keysym) {
                return KeyPosition{key, choices[c].shiftState};
            }
        }
    }
    return std::nullopt;
}

int X11KeyboardLayout::levelOf(KeyCode keycode, int group, unsigned int modifiers) const {
    const XkbKeyTypePtr type = XkbKeyKeyType(keymap_.get(), keycode, group);
    const unsigned int relevant = modifiers & type->mods.mask;
    for (int k = 0; k < type->map_count; ++k) {
        const XkbKTMapEntryRec& entry = type->map[k];
        if (entry.active && entry.mods.mask == relevant) {
            return entry.level;
        }
    }
    return 0;
}

// The key's group for the active one; keys with fewer groups wrap around, as the server
// does by default. -1 for keys without symbols.
int X11KeyboardLayout::groupOf(KeyCode keycode) const {
    const int groups = XkbKeyNumGroups(keymap_.get(), keycode);
    return groups == 0 ? -1 : group_ % groups;
}

KeySym X11KeyboardLayout::plainKeysym(KeyCode keycode) const {
    const int group = groupOf(keycode);
    return group < 0 ? NoSymbol : XkbKeySymEntry(keymap_.get(), keycode, 0, group);
}

std::uint8_t X11KeyboardLayout::codeForKeycode(KeyCode keycode) {
    if (codeOfKeycode_[keycode] != 0) {
        return codeOfKeycode_[keycode];
    }
    std::uint8_t code = namedCodeOfKeysym(plainKeysym(keycode));
    if (code == 0 || keycodeOfCode_[code] != 0) {
        code = freeCode();
    }
    if (code != 0) {
        bind(code, keycode);
    }
    return code;
}

std::uint8_t X11KeyboardLayout::freeCode() {
    for (int code = FIRST_FREE_CODE; code <= LAST_FREE_CODE; ++code) {
        if (keycodeOfCode_[code] == 0) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return 0;
}

KeyCode X11KeyboardLayout::keycodeForNamedCode(std::uint8_t code) {
    const KeySym keysym = keysymOfNamedCode(code);
    if (keysym == NoSymbol) {
        return 0;
    }
    for (int keycode = keymap_->min_key_code; keycode <= keymap_->max_key_code; ++keycode) {
        const auto key = static_cast<KeyCode>(keycode);
        if (codeOfKeycode_[key] == 0 && plainKeysym(key) == keysym) {
            return key;
        }
    }
    const KeyCode anyLevel = XKeysymToKeycode(display_, keysym);
    if (anyLevel != 0 && codeOfKeycode_[anyLevel] == 0) {
        return anyLevel;
    }
    return spareKeycodeFor(keysym);
}

KeyCode X11KeyboardLayout::spareKeycodeFor(KeySym keysym) {
    if (freeSpareKeycodes_.empty()) {
        restoreSpareKeycodes();
    }
    if (freeSpareKeycodes_.empty()) {
        return 0;
    }
    const KeyCode keycode = freeSpareKeycodes_.back();
    freeSpareKeycodes_.pop_back();
    // The symbol on both levels, so that neither Shift nor Caps Lock changes it.
    std::array<KeySym, 2> symbols{keysym, keysym};
    XChangeKeyboardMapping(display_, keycode, 2, symbols.data(), 1);
    XSync(display_, False);
    spareKeycodesInUse_.emplace(keysym, keycode);
    return keycode;
}

void X11KeyboardLayout::bind(std::uint8_t code, KeyCode keycode) {
    keycodeOfCode_[code] = keycode;
    codeOfKeycode_[keycode] = code;
}

}  // namespace vorlinde
