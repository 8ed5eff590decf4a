// Draws the pictures of the quick-start guide and the application icon from our own
// widgets, offscreen:
//   QT_QPA_PLATFORM=offscreen vorlinde_guide_pictures app/resources
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/MainScreen.h"
#include "app/ResultsDialog.h"
#include "app/SettingsDialog.h"
#include "app/SettingsModel.h"
#include "app/logic/BarcodeReport.h"
#include "platform/fake/FakeScreenCapture.h"
#include "platform/fake/FakeSettingsStore.h"
#include "support/ZintEncoder.h"
#include "support/qt/SymbolPictures.h"

namespace vorlinde {
namespace {

// Bars of a barcode under a red reading line, on a white tile.
QPixmap applicationIcon(int size) {
    // The transparent fill keeps the corners outside the rounded tile clear.
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    // The border width grows with the icon, for example 2 px on a 64 px icon.
    painter.setPen(QPen(QColor(40, 60, 120), size / 32.0));
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 8.0, size / 8.0);
    // Widths alternate between bar and gap, starting with a bar, and add up to 24 modules. Each
    // module is 0.7 × size / 28, so at size 64 a module is 1.6 px. The bars then start at x = 9.6
    // and span 38.4 px, ending at 48.
    const std::vector<int> widths{2, 1, 1, 3, 2, 1, 1, 2, 3, 1, 1, 2, 1, 3};
    const double module = (size * 0.7) / 28.0;
    double x = size * 0.15;
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Even indexes are bars and are painted. Odd indexes are gaps, which only move x on.
        if (i % 2 == 0) {
            painter.fillRect(QRectF(x, size * 0.2, widths[i] * module, size * 0.6), Qt::black);
        }
        x += widths[i] * module;
    }
    // The red reading line crosses the bars at half height, from 8% to 92% of the width.
    painter.setPen(QPen(QColor(220, 30, 30), size / 20.0));
    painter.drawLine(QPointF(size * 0.08, size * 0.5), QPointF(size * 0.92, size * 0.5));
    return icon;
}

// A notification area with a few neighbours, our icon and its hint below it.
QPixmap trayPicture() {
    // The picture has a 28 px dark panel strip at the top, and the hint box sits on the light area
    // below it.
    QPixmap picture(260, 70);
    picture.fill(QColor(236, 236, 236));
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 260, 28), QColor(48, 52, 60));
    for (int i = 0; i < 3; ++i) {
        painter.fillRect(QRect(150 + i * 26, 6, 16, 16), QColor(120 + i * 40, 140, 170));
    }
    // The 20 px icon sits at x = 228, to the right of the three 16 px neighbours at x = 150, 176
    // and 202.
    painter.drawPixmap(228, 4, applicationIcon(20));
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(255, 255, 225));
    const QRect hint(140, 36, 112, 22);
    painter.drawRect(hint);
    painter.drawText(hint, Qt::AlignCenter, QStringLiteral("Tormvel Vorlinde"));
    painter.setPen(QColor(220, 220, 220));
    painter.drawText(QRect(8, 0, 120, 28), Qt::AlignVCenter, QStringLiteral("12:30"));
    return picture;
}

QPixmap trayMenuPicture() {
    // A real QMenu is built, so the picture takes the look of the current style. adjustSize gives
    // it its size without being shown, and then grab can capture it.
    QMenu menu;
    menu.addAction(QStringLiteral("&Restore main screen"));
    menu.addAction(QStringLiteral("&Settings"));
    menu.addAction(QStringLiteral("Quick start - readme"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Quit"));
    menu.adjustSize();
    return menu.grab();
}

QPixmap setupPicture() {
    // An empty fake store makes the dialog show its default values. Only the tab widget is
    // grabbed, not the dialog's buttons.
    FakeSettingsStore store;
    SettingsModel settings(store);
    SettingsDialog setup(settings);
    setup.adjustSize();
    return setup.findChild<QTabWidget*>()->grab();
}

// Buttons of the main screen's panel side by side, each marked [a], [b], ... underneath.
QPixmap panelPicture(const MainScreen& main, const std::vector<PanelAction>& actions) {
    std::vector<QPixmap> buttons;
    int width = 0;
    int height = 0;
    for (const PanelAction action : actions) {
        buttons.push_back(main.panelButton(action)->grab());
        // Each button adds its width plus a 4 px gap. For two buttons 40 and 50 px wide, width
        // becomes 98, and the picture is 102 px wide once the leading 4 px margin is added. The
        // extra 22 px of height hold a 2 px top margin and an 18 px label row.
        width += buttons.back().width() + 4;
        height = std::max(height, buttons.back().height());
    }
    QPixmap picture(width + 4, height + 22);
    picture.fill(QColor(225, 235, 255));
    QPainter painter(&picture);
    int x = 4;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        painter.drawPixmap(x, 2, buttons[i]);
        painter.drawText(QRect(x, height + 2, buttons[i].width(), 18), Qt::AlignCenter,
                         QStringLiteral("[%1]").arg(QChar('a' + static_cast<int>(i))));
        x += buttons[i].width() + 4;
    }
    return picture;
}

// Without zint the pictures still come out, with the icon where the symbol would be.
QImage barcodePicture() {
    try {
        return test::SymbolPictures::zint(test::ZintEncoder::CODE128, "VORLINDE-42", "--height=40");
    } catch (const std::runtime_error&) {
        // The 96 px icon is turned into a QImage so both branches return the same type.
        return applicationIcon(96).toImage();
    }
}

QPixmap selectPicture(const MainScreen& main) {
    const QImage barcode = barcodePicture();
    const QPixmap button = main.panelButton(PanelAction::Select)->grab();
    // The barcode is placed 30 px right of the button and 15 px down. The dashed frame reaches 10
    // px beyond it on each side, and the extra 60 px of width and 30 px of height leave room for
    // that frame.
    QPixmap picture(button.width() + barcode.width() + 60,
                    std::max(button.height(), barcode.height()) + 30);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, button);
    const QPoint origin(button.width() + 30, 15);
    painter.drawImage(origin, barcode);
    painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter.drawRect(QRect(origin - QPoint(10, 10), barcode.size() + QSize(20, 20)));
    return picture;
}

// The results dialog as it looks after a read, beside the read button.
QPixmap readPicture(const MainScreen& main) {
    // A single Code 128 read gives the report one barcode to show.
    BarcodeData read;
    read.setSymbology(CODE128);
    read.setData("VORLINDE-42");
    ResultsDialog results;
    results.showReport(BarcodeReport({read}),
                       {"Editor - notes.txt", "Invoices - Office", "Terminal"});
    // Index 1 selects the second window title in the list, so the picture shows a chosen target
    // application.
    results.preselectApplication(1);
    results.adjustSize();
    const QPixmap dialog = results.grab();
    const QPixmap button = main.panelButton(PanelAction::Read)->grab();
    // A 12 px gap separates the button from the dialog beside it.
    QPixmap picture(button.width() + dialog.width() + 12,
                    std::max(button.height(), dialog.height()));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, button);
    painter.drawPixmap(button.width() + 12, 0, dialog);
    return picture;
}

bool save(const QPixmap& picture, const QDir& folder, const QString& name) {
    // QPixmap::save takes the file format from the name's suffix. On failure the full path goes to
    // stderr and false is returned.
    if (!picture.save(folder.filePath(name))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
        return false;
    }
    return true;
}

}  // namespace
}  // namespace vorlinde

int main(int argc, char* argv[]) {
    using namespace vorlinde;
    QApplication application(argc, argv);
    // The argument check comes after QApplication is built, which is given argc and argv first. A
    // wrong count exits with 2, kept apart from exit code 1 for a failed save.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorlinde_guide_pictures <app/resources folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // A blank 64×48 capture gives MainScreen an image to hold without a real screen grab.
    FakeScreenCapture screen(QImage(64, 48, QImage::Format_RGB32));
    MainScreen main(screen);
    // The window is sized, polished and adjusted. The second resize puts back the 1400×800 size
    // that adjustSize may have changed, before any button is grabbed.
    main.resize(1400, 800);
    main.ensurePolished();
    main.adjustSize();
    main.resize(1400, 800);

    // && stops at the first save that fails, so later pictures are not written and the program
    // returns 1.
    const bool saved =
        save(applicationIcon(64), folder, QStringLiteral("icons/vorlinde.png")) &&
        save(trayPicture(), folder, QStringLiteral("guide/tray.png")) &&
        save(trayMenuPicture(), folder, QStringLiteral("guide/traymenu.png")) &&
        save(setupPicture(), folder, QStringLiteral("guide/setup.png")) &&
        save(panelPicture(
                 main, {PanelAction::Save, PanelAction::Print, PanelAction::ZoomIn,
                        PanelAction::ZoomOut, PanelAction::SelectAnnotations, PanelAction::Select,
                        PanelAction::Crop, PanelAction::Read, PanelAction::AdjustImage}),
             folder, QStringLiteral("guide/panel-left.png")) &&
        save(panelPicture(
                 main, {PanelAction::RotateRight, PanelAction::RotateLeft, PanelAction::FitToWindow,
                        PanelAction::ActualSize, PanelAction::Freehand}),
             folder, QStringLiteral("guide/panel-right.png")) &&
        save(selectPicture(main), folder, QStringLiteral("guide/select.png")) &&
        save(readPicture(main), folder, QStringLiteral("guide/read.png"));
    return saved ? 0 : 1;
}
