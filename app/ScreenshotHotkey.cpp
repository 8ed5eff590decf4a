#include "app/ScreenshotHotkey.h"

#include "app/logic/ShortcutText.h"
#include "platform/Hotkey.h"

namespace vorlinde {
namespace {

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
    release();
    const int keyCode = ShortcutText::keyCode(shortcut);
    if (hotkey_ == nullptr || keyCode == 0) {
        return false;
    }
    bound_ = hotkey_->registerHotkey(IDENTIFIER, hotkeyModifiers(shortcut), keyCode);
    if (!bound_) {
        emit registrationFailed(QString::fromStdString(ShortcutText::format(shortcut)));
    }
    return bound_;
}

void ScreenshotHotkey::release() {
    if (hotkey_ != nullptr && bound_) {
        hotkey_->unregisterHotkey(IDENTIFIER);
    }
    bound_ = false;
}

void ScreenshotHotkey::activated(int identifier) {
    if (identifier == IDENTIFIER && bound_) {
        emit pressed();
    }
}

}  // namespace vorlinde
