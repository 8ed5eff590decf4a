#pragma once

#include <QString>

#include "platform/wayland/TextTyper.h"

namespace vorlinde {

// The last way of delivering a text on Wayland: it goes onto the clipboard with wl-copy,
// which keeps offering it after this program's windows are gone, and the user pastes it.
// "Typed" here means only that the clipboard holds the text.
class ClipboardHandOver : public TextTyper {
  public:
    explicit ClipboardHandOver(QString program = QStringLiteral("wl-copy"));

    Result type(const QString& text) override;
    QString errorText() const override { return errorText_; }

  private:
    QString program_;
    QString errorText_;
};

}  // namespace vorlinde
