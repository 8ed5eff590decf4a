#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace vorlinde {

// One running application per user and display: a later start hands over to the running
// one, which then shows its main screen, instead of adding a second tray icon that would
// fight over the hotkey.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    // The socket lives in the user's runtime folder and names the display.
    explicit SingleInstance(QString serverName = defaultServerName());

    static QString defaultServerName();

    // Asks a running instance to show itself; true when one answered.
    bool handOver();
    // Becomes the running instance. False when the socket cannot be made.
    bool listen();

  signals:
    void showRequested();

  private:
    void readRequest();

    QString serverName_;
    QLocalServer server_;
};

}  // namespace vorlinde
