#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The test desktop that wayland-session.sh started, and the tools the tests drive it with.
class WaylandDesktop {
  public:
    // A folder of the session that the tests may write to.
    static QString workFolder();

    // Runs a program to its end; its exit code, or -1 when it did not start or end.
    static int run(const QString& program, const QStringList& arguments, QString* output = nullptr);

    // A barcode picture made by zint (symbology number as zint counts) in the work folder.
    static QString makeBarcode(int zintSymbology, const QString& text, const QString& name);

    // Shows the picture centred on white as the desktop background, and waits until the
    // screen shows it. `window` (device pixels) is where a test's own window stands, which
    // the wait leaves out.
    static bool showBackground(const QString& picture, const QRect& window = QRect());

    // The texts vorlinde-read finds in a picture, one per line.
    static QStringList readBarcodes(const QImage& picture);

    // Whether a window with the Wayland app id is mapped.
    static bool hasWindow(const QString& appId);
};
