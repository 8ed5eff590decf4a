#include "platform/wayland/GrimScreenshot.h"

#include <QProcess>

namespace vorlinde {
namespace {

constexpr int GRIM_TIMEOUT_MS = 10000;

QString firstLine(const QByteArray& text) {
    return QString::fromUtf8(text).section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace

GrimScreenshot::GrimScreenshot(QString program) : program_(std::move(program)) {}

QImage GrimScreenshot::grab(QString& whyNot) {
    QProcess grim;
    // PNG on standard output: no file to leave behind, and no compression worth waiting
    // for (level 1).
    grim.start(program_, {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-")});
    if (!grim.waitForStarted()) {
        whyNot = QStringLiteral("grim: %1").arg(grim.errorString());
        return {};
    }
    grim.closeWriteChannel();
    if (!grim.waitForFinished(GRIM_TIMEOUT_MS)) {
        grim.kill();
        grim.waitForFinished();
        whyNot = QStringLiteral("grim did not finish within %1 s").arg(GRIM_TIMEOUT_MS / 1000);
        return {};
    }
    if (grim.exitStatus() != QProcess::NormalExit || grim.exitCode() != 0) {
        whyNot = QStringLiteral("grim failed: %1").arg(firstLine(grim.readAllStandardError()));
        return {};
    }
    QImage picture;
    if (!picture.loadFromData(grim.readAllStandardOutput(), "PNG")) {
        whyNot = QStringLiteral("grim gave no readable picture");
    }
    return picture;
}

}  // namespace vorlinde
