/*
 * Drives a main screen built on the fake capture. SetUp swaps each dialog hook for a lambda that
 * records its request in the fixture's lists, shows the window, captures the whole fake screen and
 * zooms in. The helpers then work the screen through its panel buttons and through mouse events
 * sent straight to the view's viewport. TearDown destroys the screen, so each test starts from a
 * fresh one.
 */
#include "WorkspaceFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

namespace vorlinde {

void WorkspaceFixture::SetUp() {
    ASSERT_TRUE(folder.isValid());
    screen = std::make_unique<MainScreen>(capture);
    MainScreen::Dialogs& dialogs = screen->dialogs();
    dialogs.askSaveFileName = [this](QWidget*, const QString& initialName) {
        offeredNames << initialName;
        // Answers are taken front first; once they run out, the empty string stands for a
        // cancelled dialog.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    dialogs.showMessage = [this](QWidget*, const QString& text) { messages << text; };
    dialogs.reportError = [this](QWidget*, const QString& text) { errors << text; };
    dialogs.printPreview = [this](QWidget*, const QString& jobName,
                                  const std::function<void(QPrinter&)>&) { printJobs << jobName; };
    dialogs.showAdjustTool = [](AdjustImageDialog&) {};
    screen->resize(900, 600);
    screen->show();
    screen->captureRectangle(0, 0, ScreenWidth, ScreenHeight);
    // Four screen pixels per picture pixel: the mouse lands well inside the pixel meant.
    view().setZoom(400);
    QApplication::processEvents();
}

void WorkspaceFixture::TearDown() {
    screen.reset();
}

QImage WorkspaceFixture::patternPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb(x, y, (x + 3 * y) % 256));
        }
    }
    return picture;
}

void WorkspaceFixture::drag(QPointF from, QPointF to) const {
    QWidget* target = view().viewport();
    // Maps a picture point to viewport coordinates; the release carries no held buttons, since the
    // left one has just gone up.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const QPointF local = view().mapFromScene(at);
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        // Four even steps: from (0,0) to (8,4) the moves land on (2,1), (4,2), (6,3) and (8,4).
        send(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void WorkspaceFixture::drawWith(PanelAction tool, QPoint from, QPoint to) const {
    click(tool);
    // Adding half a pixel aims at pixel centres, two screen pixels in from each edge at 400
    // percent.
    drag(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
}

void WorkspaceFixture::click(PanelAction action) const {
    screen->panelButton(action)->click();
}

WorkspaceFixture::Actions WorkspaceFixture::buttonsDown() const {
    Actions down;
    for (const PanelAction action : MainScreen::panelActions()) {
        if (screen->panelButton(action)->isChecked()) {
            down.push_back(action);
        }
    }
    return down;
}

}  // namespace vorlinde
