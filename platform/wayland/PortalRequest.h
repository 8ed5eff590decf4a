#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>

namespace vorlinde {

// One call of a desktop-portal method that answers later, through the Response signal of
// a Request object. The signal is subscribed before the call on the path the portal will
// use, because a fast backend answers before the call itself returns and the answer would
// otherwise be lost.
class PortalRequest : public QObject {
    Q_OBJECT

  public:
    static constexpr uint SUCCESS = 0;
    static constexpr uint CANCELLED = 1;

    struct Answer {
        bool answered = false;  // false: the call failed or no answer came in time
        uint response = 2;
        QVariantMap results;
        QString error;  // why there is no answer, for the user

        bool succeeded() const { return answered && response == SUCCESS; }
    };

    static QString portalService();
    static QString portalPath();

    PortalRequest(QDBusConnection bus, std::chrono::milliseconds timeout);

    // Calls interface.method(arguments..., options) on the portal, with a handle token
    // added to the options, and waits for the answer.
    Answer call(const QString& interface, const QString& method, const QVariantList& arguments,
                QVariantMap options);

    // The "session_handle" of a CreateSession answer (a string in older portals, an object
    // path in newer ones); empty when there is none.
    static QString sessionHandle(const QVariantMap& results);

    // The version of a portal interface, 0 when the desktop offers none (no portal running,
    // or no backend of the desktop implements the interface).
    static uint interfaceVersion(const QDBusConnection& bus, const QString& interface);

    // A token unique in this process, for handle and session tokens.
    static QString newToken();

  private slots:
    void receiveResponse(uint response, const QVariantMap& results);

  private:
    bool listenOn(const QString& path);
    void stopListening();
    void waitForResponse();

    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
    QString listenedPath_;
    Answer answer_;
};

}  // namespace vorlinde
