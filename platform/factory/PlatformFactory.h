#pragma once

#include <QString>
#include <memory>

#include "platform/PlatformServices.h"

class QIcon;

namespace vorlinde {

// Chooses the implementations of the platform services for the session the application
// runs in. This is the only place that knows which families exist.
class PlatformFactory {
  public:
    // The tray icon shows `icon` with the hint `trayHint`; the settings live in
    // `settingsPath` (empty: the user's default settings file).
    static std::unique_ptr<PlatformServices> create(const QIcon& icon, const QString& trayHint,
                                                    const QString& settingsPath = QString());
};

}  // namespace vorlinde
