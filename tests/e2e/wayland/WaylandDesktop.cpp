/*
 * Drives the sway test session through command-line tools run as child processes. zint makes
 * barcode pictures, swaymsg sets the background and reads the window tree, grim grabs the screen,
 * and the program named by VORLINDE_READ_PROGRAM decodes saved pictures. showBackground is the
 * only part that polls: it sets a white background and waits until grim sees white outside the
 * given window. Then it sets the picture and waits until grim sees it centred. Files go to the
 * work folder, and readBarcodes overwrites the same captured.png on every call.
 */
#include "WaylandDesktop.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <functional>

namespace {

constexpr int PROGRAM_TIMEOUT_MS = 30000;
constexpr int SHOW_ATTEMPTS = 50;

QImage grabScreen() {
    QProcess grim;
    grim.start(QStringLiteral("grim"), {QStringLiteral("-")});
    if (!grim.waitForFinished(PROGRAM_TIMEOUT_MS)) {
        return {};
    }
    // grim with "-" writes a PNG to standard output. Grey levels let each pixel test be a single
    // byte compare. A timeout, an empty output or bad data gives a null image.
    return QImage::fromData(grim.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_Grayscale8);
}

bool isDark(uchar grey) {
    return grey < 128;
}

bool isPlainWhite(const QImage& screen, const QRect& window) {
    // Only even rows are scanned, which halves the work. A dark mark that is taller than one row
    // is still found.
    for (int y = 0; y < screen.height(); y += 2) {
        const uchar* row = screen.constScanLine(y);
        for (int x = 0; x < screen.width(); ++x) {
            if (isDark(row[x]) && !window.contains(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Whether the screen holds the picture centred, at its own pixel size. Merely "not white"
// is not enough: when the background changes, sway ends the old swaybg before the new one
// has drawn, and the screen shows sway's grey in between.
bool showsCentred(const QImage& screen, const QImage& picture) {
    if (screen.isNull() || picture.isNull() || picture.width() > screen.width() ||
        picture.height() > screen.height()) {
        return false;
    }
    // Integer division rounds down. A 301x150 picture on a 1280x720 screen starts at left 489
    // (979/2) and top 285.
    const int left = (screen.width() - picture.width()) / 2;
    const int top = (screen.height() - picture.height()) / 2;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* shown = screen.constScanLine(top + y) + left;
        const uchar* wanted = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Only each pixel's dark or light class is compared, so small grey differences between
            // the picture and the screen do not count.
            if (isDark(shown[x]) != isDark(wanted[x])) {
                return false;
            }
        }
    }
    return true;
}

bool waitUntil(const std::function<bool(const QImage&)>& screenIsReady) {
    // Up to 50 grabs are taken 100 ms apart, about five seconds plus the grab times, before the
    // wait gives up.
    for (int attempt = 0; attempt < SHOW_ATTEMPTS; ++attempt) {
        const QImage screen = grabScreen();
        if (!screen.isNull() && screenIsReady(screen)) {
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
        // A program that did not start, timed out or crashed is killed and waited for, so it does
        // not outlive the call. The -1 it returns cannot be confused with a normal exit code.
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
    // A zint failure gives an empty path, which the tests check before they show the picture.
    return status == 0 ? file : QString();
}

bool WaylandDesktop::showBackground(const QString& picture, const QRect& window) {
    // White first, so that the picture of an earlier test is not taken for this one.
    const auto setBackground = [](const QStringList& how) {
        return run(QStringLiteral("swaymsg"),
                   QStringList{QStringLiteral("output"), QStringLiteral("*"),
                               QStringLiteral("bg")} +
                       how) == 0;
    };
    const QImage wanted = QImage(picture).convertToFormat(QImage::Format_Grayscale8);
    // The && chain stops at the first step that fails, so the picture is never set when the white
    // background did not take. Only the white check leaves out the window rectangle; the centred
    // check compares the picture's area alone.
    return setBackground({QStringLiteral("#ffffff"), QStringLiteral("solid_color")}) &&
           waitUntil([&window](const QImage& screen) { return isPlainWhite(screen, window); }) &&
           setBackground({picture, QStringLiteral("center"), QStringLiteral("#ffffff")}) &&
           waitUntil([&wanted](const QImage& screen) { return showsCentred(screen, wanted); });
}

QStringList WaylandDesktop::readBarcodes(const QImage& picture) {
    const QString file = workFolder() + QStringLiteral("/captured.png");
    if (!picture.save(file, "PNG")) {
        return {};
    }
    QString output;
    // The exit status is ignored. The output is split into one text per line, so an empty output
    // or a failed run gives an empty list.
    run(QStringLiteral(VORLINDE_READ_PROGRAM), {QStringLiteral("--raw"), file}, &output);
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool WaylandDesktop::hasWindow(const QString& appId) {
    QString tree;
    run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}, &tree);
    // This is a plain text search of the JSON tree, so it matches only when swaymsg prints a space
    // after the colon.
    return tree.contains(QStringLiteral("\"app_id\": \"%1\"").arg(appId));
}
