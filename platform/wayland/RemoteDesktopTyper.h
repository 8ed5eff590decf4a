#pragma once

#include <QDBusConnection>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/wayland/TextTyper.h"

namespace vorlinde {

// Types through the desktop portal's RemoteDesktop interface (GNOME, KDE Plasma), with
// keyboard access only. The session is opened at the first text and kept, so the user
// answers the desktop's permission dialog once per run of the program.
class RemoteDesktopTyper : public TextTyper {
  public:
    explicit RemoteDesktopTyper(QDBusConnection bus = QDBusConnection::sessionBus(),
                                std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~RemoteDesktopTyper() override;

    Result type(const QString& text) override;
    QString errorText() const override { return errorText_; }

  private:
    bool startSession();
    bool requestStep(const QString& method, const QVariantList& arguments, QVariantMap options,
                     QVariantMap& results);
    bool sendKeysym(std::uint32_t keysym, bool pressed);

    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
    QString session_;
    QString errorText_;
};

}  // namespace vorlinde
