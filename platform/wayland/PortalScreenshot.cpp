/*
 * Takes a screenshot through the portal's Screenshot method without its dialog, reads the file the
 * answer names, and deletes that file. Every failure returns an empty image with a reason prefixed
 * by the portal's name.
 */
#include "platform/wayland/PortalScreenshot.h"

#include <QFile>
#include <QUrl>

#include "platform/wayland/PortalRequest.h"

namespace vorlinde {
namespace {

QImage readAndDelete(const QString& fileName, QString& whyNot) {
    QImage picture(fileName);
    // The file is removed whether or not it loaded, so a failed read leaves no copy of the screen
    // behind.
    QFile::remove(fileName);
    if (picture.isNull()) {
        whyNot = QStringLiteral("the screenshot file %1 could not be read").arg(fileName);
    }
    return picture;
}

}  // namespace

PortalScreenshot::PortalScreenshot(QDBusConnection bus, std::chrono::milliseconds timeout)
    : bus_(std::move(bus)), timeout_(timeout) {}

QImage PortalScreenshot::grab(QString& whyNot) {
    PortalRequest request(bus_, timeout_);
    const QVariantMap options{{QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), false}};
    const PortalRequest::Answer answer =
        request.call(QStringLiteral("org.freedesktop.portal.Screenshot"),
                     QStringLiteral("Screenshot"), {QString()}, options);
    if (!answer.succeeded()) {
        whyNot = QStringLiteral("screenshot portal: %1").arg(answer.error);
        return {};
    }
    const QUrl uri(answer.results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile()) {
        whyNot = QStringLiteral("screenshot portal: no local file in the answer (%1)")
                     .arg(uri.toString());
        return {};
    }
    QImage picture = readAndDelete(uri.toLocalFile(), whyNot);
    if (!whyNot.isEmpty()) {
        whyNot.prepend(QStringLiteral("screenshot portal: "));
    }
    return picture;
}

}  // namespace vorlinde
