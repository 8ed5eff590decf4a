#include "WaylandDesktop.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

constexpr int PROGRAM_TIMEOUT_MS = 30000;
constexpr int SHOW_ATTEMPTS = 50;

bool screenIsPlainWhite() {
    QProcess grim;
    grim.start(QStringLiteral("grim"), {QStringLiteral("-")});
    if (!grim.waitForFinished(PROGRAM_TIMEOUT_MS)) {
        return false;
    }
    const QImage screen = QImage::fromData(grim.readAllStandardOutput(), "PNG");
    if (screen.isNull()) {
        return true;
    }
    const QImage grey = screen.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); y += 2) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] < 128) {
                return false;
            }
        }
    }
    return true;
}

bool waitUntil(bool plainWhite) {
    for (int attempt = 0; attempt < SHOW_ATTEMPTS; ++attempt) {
        if (screenIsPlainWhite() == plainWhite) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

QString WaylandDesktop::workFolder() {
    return qEnvironmentVariable("VORLINDE_WAYLAND_WORKDIR", QDir::tempPath());
}

int WaylandDesktop::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    // The tools need no Qt display; on Wayland a Qt tool would open a connection it leaves
    // to the end of the process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(PROGRAM_TIMEOUT_MS) ||
        process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
    return process.exitCode();
}

QString WaylandDesktop::makeBarcode(int zintSymbology, const QString& text, const QString& name) {
    const QString file = workFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    const int status =
        run(QStringLiteral("zint"),
            {QStringLiteral("-b"), QString::number(zintSymbology), QStringLiteral("--scale=3"),
             QStringLiteral("-o"), file, QStringLiteral("-d"), text});
    return status == 0 ? file : QString();
}

bool WaylandDesktop::showBackground(const QString& picture) {
    // White first, so that the picture of an earlier test is not taken for this one.
    const auto setBackground = [](const QStringList& how) {
        return run(QStringLiteral("swaymsg"),
                   QStringList{QStringLiteral("output"), QStringLiteral("*"),
                               QStringLiteral("bg")} +
                       how) == 0;
    };
    return setBackground({QStringLiteral("#ffffff"), QStringLiteral("solid_color")}) &&
           waitUntil(true) &&
           setBackground({picture, QStringLiteral("center"), QStringLiteral("#ffffff")}) &&
           waitUntil(false);
}

QStringList WaylandDesktop::readBarcodes(const QImage& picture) {
    const QString file = workFolder() + QStringLiteral("/captured.png");
    if (!picture.save(file, "PNG")) {
        return {};
    }
    QString output;
    run(QStringLiteral(VORLINDE_READ_PROGRAM), {QStringLiteral("--raw"), file}, &output);
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool WaylandDesktop::hasWindow(const QString& appId) {
    QString tree;
    run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}, &tree);
    return tree.contains(QStringLiteral("\"app_id\": \"%1\"").arg(appId));
}
