#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "app/logic/CommandLine.h"

namespace vorlinde {

// One running application per user and display: a later start hands its command over to the
// running one (a plain start asks it to show its main screen) instead of adding a second
// tray icon that would fight over the hotkey.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    // The socket lives in the user's runtime folder and names the display.
    explicit SingleInstance(QString serverName = defaultServerName());

    static QString defaultServerName();
    // The socket in `folder` for the session on `waylandDisplay`, or on the X `display`
    // where there is no Wayland one. A Wayland session names its Wayland display even with
    // XWayland's DISPLAY set, so that every start in it finds the same instance.
    static QString serverNameFor(const QString& waylandDisplay, const QString& display,
                                 const QString& folder);

    // Hands the command to a running instance; true when one took it.
    bool handOver(AppCommand command = AppCommand::Start);
    // Becomes the running instance. False when the socket cannot be made.
    bool listen();

  signals:
    void commandReceived(vorlinde::AppCommand command);

  private:
    void readRequest();

    QString serverName_;
    QLocalServer server_;
};

}  // namespace vorlinde
