#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The scripted portal backend of wayland-session.sh, steered over D-Bus.
class TestBackend {
  public:
    using KeysymEvent = QPair<int, uint>;  // keysym, 1 pressed / 0 released

    static bool activateShortcut(const QString& id);
    static QStringList boundShortcuts();
    static QList<KeysymEvent> keysymEvents();
    static void setKdeQuirk(bool on);
    static void setRemoteDesktopRefused(bool refused);
};
