/*
 * Registers up to two global hotkeys with the platform Hotkey service under fixed identifiers,
 * records which are registered in bound_, and turns presses into signals. bindAs always releases
 * the identifier before registering again. The destructor releases both and clears the handler,
 * since that handler captures this.
 */
#include "app/ScreenshotHotkey.h"

#include "app/logic/ShortcutText.h"
#include "platform/Hotkey.h"

namespace vorlinde {
namespace {

// Translates ShortcutText's modifier bits into Hotkey's; for example, Ctrl+Shift yields
// MOD_CONTROL | MOD_SHIFT, and any other bits are ignored here.
int hotkeyModifiers(int shortcut) {
    int modifiers = 0;
    if (shortcut & ShortcutText::SHIFT) {
        modifiers |= Hotkey::MOD_SHIFT;
    }
    if (shortcut & ShortcutText::ALT) {
        modifiers |= Hotkey::MOD_ALT;
    }
    if (shortcut & ShortcutText::CTRL) {
        modifiers |= Hotkey::MOD_CONTROL;
    }
    if (shortcut & ShortcutText::SUPER) {
        modifiers |= Hotkey::MOD_SUPER;
    }
    return modifiers;
}

}  // namespace

ScreenshotHotkey::ScreenshotHotkey(Hotkey* hotkey) : hotkey_(hotkey) {
    if (hotkey_ != nullptr) {
        hotkey_->setHandler([this](int identifier) { activated(identifier); });
    }
}

ScreenshotHotkey::~ScreenshotHotkey() {
    release();
    if (hotkey_ != nullptr) {
        hotkey_->setHandler(nullptr);
    }
}

bool ScreenshotHotkey::bind(int shortcut) {
    return bindAs(IDENTIFIER, shortcut);
}

bool ScreenshotHotkey::bindScan(int shortcut) {
    return bindAs(SCAN_IDENTIFIER, shortcut);
}

bool ScreenshotHotkey::bindAs(int identifier, int shortcut) {
    // Releasing comes before the checks, so a shortcut with no key code only clears the old
    // binding, returning false without registrationFailed.
    releaseOne(identifier);
    const int keyCode = ShortcutText::keyCode(shortcut);
    if (hotkey_ == nullptr || keyCode == 0) {
        return false;
    }
    if (!hotkey_->registerHotkey(identifier, hotkeyModifiers(shortcut), keyCode)) {
        emit registrationFailed(QString::fromStdString(ShortcutText::format(shortcut)));
        return false;
    }
    bound_.insert(identifier);
    return true;
}

void ScreenshotHotkey::release() {
    releaseOne(IDENTIFIER);
    releaseOne(SCAN_IDENTIFIER);
}

void ScreenshotHotkey::releaseOne(int identifier) {
    // Only identifiers that are actually registered are unregistered, so releasing twice is
    // harmless.
    if (hotkey_ != nullptr && bound_.erase(identifier) > 0) {
        hotkey_->unregisterHotkey(identifier);
    }
}

void ScreenshotHotkey::activated(int identifier) {
    // Ignores presses for identifiers that are not bound, such as after a release.
    if (!bound_.contains(identifier)) {
        return;
    }
    if (identifier == IDENTIFIER) {
        emit pressed();
    } else if (identifier == SCAN_IDENTIFIER) {
        emit scanPressed();
    }
}

}  // namespace vorlinde
