#pragma once

#include <QString>

#include "platform/wayland/TextTyper.h"

namespace vorlinde {

// Types with wtype, through the virtual-keyboard protocol of wlroots desktops (sway,
// Hyprland, river, Wayfire). wtype uploads a keymap of its own for the characters of the
// text, so any character can be typed whatever the user's layout.
class WtypeTyper : public TextTyper {
  public:
    // Qt 6 windows miss the first key when it follows the new keymap at once; a pause of
    // 150 ms before typing lets them take the keymap first.
    static constexpr int KEYMAP_PAUSE_MS = 150;

    explicit WtypeTyper(QString program = QStringLiteral("wtype"));

    Result type(const QString& text) override;
    QString errorText() const override { return errorText_; }

  private:
    QString program_;
    QString errorText_;
};

}  // namespace vorlinde
