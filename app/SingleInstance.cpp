#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace vorlinde {
namespace {

constexpr int TIMEOUT_MILLISECONDS = 2000;

}  // namespace

SingleInstance::SingleInstance(QString serverName) : serverName_(std::move(serverName)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
}

QString SingleInstance::defaultServerName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return serverNameFor(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"),
                         folder);
}

QString SingleInstance::serverNameFor(const QString& waylandDisplay, const QString& display,
                                      const QString& folder) {
    QString name = waylandDisplay.isEmpty() ? display : waylandDisplay;
    if (name.isEmpty()) {
        name = QStringLiteral("no-display");
    }
    // WAYLAND_DISPLAY may be a path; the socket's name must stay in the folder.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("_"));
    return QDir(folder).filePath(QStringLiteral("vorlinde-%1.socket").arg(name));
}

bool SingleInstance::handOver(AppCommand command) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(TIMEOUT_MILLISECONDS)) {
        return false;
    }
    socket.write(CommandLine::request(command));
    return socket.waitForBytesWritten(TIMEOUT_MILLISECONDS);
}

bool SingleInstance::listen() {
    // Nobody answered, so a socket left behind by a crashed instance is stale.
    QLocalServer::removeServer(serverName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(serverName_);
}

void SingleInstance::readRequest() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Every whole request is read before any is carried out: a command runs event
            // loops of its own (a capture waits for the desktop), in which the caller may
            // hang up and the socket be deleted.
            std::vector<AppCommand> commands;
            while (socket->canReadLine()) {
                if (const auto command = CommandLine::fromRequest(socket->readLine())) {
                    commands.push_back(*command);
                }
            }
            for (const AppCommand command : commands) {
                emit commandReceived(command);
            }
        });
    }
}

}  // namespace vorlinde
