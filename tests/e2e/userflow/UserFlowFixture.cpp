/*
 * Drives the application as a user would. Each step looks up a widget on the application's thread
 * through onGui, turns it into screen coordinates, and acts through XTest (hands), while
 * ScreenWatcher (eyes) checks on a connection of its own what the X server shows. SetUp opens both
 * connections, closes the guide on the first start only and hides the main screen, so each test
 * begins with the application in the tray. TearDown closes leftover dialogs, stops the viewer and
 * target programs and restores the "us" layout. Steps poll with waitUntil rather than sleeping
 * fixed times, and a timeout records a failure through gtest's assertions.
 */
#include "UserFlowFixture.h"

#include <stdio.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <thread>

#include "UserFlowSession.h"
#include "XSession.h"
#include "app/GuideDialog.h"
#include "app/ImageView.h"
#include "app/MainScreen.h"
#include "app/ReadSelectionCommand.h"
#include "app/ResultsDialog.h"
#include "app/SettingsDialog.h"
#include "app/VorlindeApplication.h"

namespace vorlinde {
namespace {

// Titles by which eyes finds the helper programs' windows; they are also passed to those programs
// when they start.
const QString kViewerTitle = QStringLiteral("Barcode picture");
const QString kTargetTitle = QStringLiteral("Vorlinde user-flow target");
// Around the symbol the selection takes in some of the quiet zone, as a hand would.
constexpr int kSelectionMargin = 12;

// Carries a widget's window from the application's thread to the test's thread: whether it is
// shown and active, its X window id, and where Qt believes its top-left corner is. The default
// value means "not ready".
struct WindowState {
    bool shown = false;
    unsigned long id = 0;
    QPoint origin;
};

}  // namespace

// Both X connections must work before anything else, because every later step clicks through hands
// or looks through eyes. The output path lies in this test's temporary folder, so each test's
// target writes a fresh file.
void UserFlowFixture::SetUp() {
    hands = std::make_unique<XTestInput>(userFlowSession().desktop.displayName());
    ASSERT_TRUE(hands->ready()) << "no XTest on the test's X server";
    eyes = std::make_unique<ScreenWatcher>(userFlowSession().desktop.displayName());
    ASSERT_TRUE(eyes->ready());
    ASSERT_TRUE(folder.isValid());
    output_ = folder.filePath(QStringLiteral("received.txt"));
    closeGuideOnFirstStart();
    minimiseMainScreen();
}

void UserFlowFixture::TearDown() {
    // A failed step may have left a dialog open; the next test starts without it.
    GuiThread::run([] {
        // Closes at most five modal dialogs, so a dialog that refuses to close cannot hold up the
        // end of the test.
        for (int k = 0; k < 5 && QApplication::activeModalWidget() != nullptr; ++k) {
            QApplication::activeModalWidget()->close();
        }
    });
    XSession& desktop = userFlowSession().desktop;
    desktop.stop(viewer_);
    desktop.stop(target_);
    setKeyboardLayout("us");
}

// With the default 15000 ms and a 30 ms pause between checks, the condition is checked roughly 500
// times. The condition is evaluated once more before the deadline is compared, so a condition that
// holds at the last moment still counts.
bool UserFlowFixture::waitUntil(const std::function<bool()>& condition, int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return true;
}

VorlindeApplication& UserFlowFixture::vorlinde() {
    return userFlowSession().vorlinde;
}

MainScreen& UserFlowFixture::mainScreen() {
    return *vorlinde().mainScreen();
}

void UserFlowFixture::setKeyboardLayout(const std::string& layout) {
    ASSERT_TRUE(userFlowSession().desktop.setKeyboardLayout(layout));
}

// The started flag stays true for the rest of the program, so only the first test of the run meets
// the guide. Every later test returns at once.
void UserFlowFixture::closeGuideOnFirstStart() {
    if (userFlowSession().started) {
        return;
    }
    // A new user meets the quick-start guide first and closes it.
    const auto guide = []() -> QWidget* {
        // Returns the close button only while the active modal widget is the guide. Until then
        // waitForWindow keeps polling.
        auto* help = qobject_cast<GuideDialog*>(QApplication::activeModalWidget());
        return help != nullptr ? help->closeButton : nullptr;
    };
    ASSERT_TRUE(waitForWindow(guide)) << "the guide did not show at the first start";
    clickOn(guide);
    ASSERT_TRUE(waitUntil([] { return userFlowSession().started.load(); }))
        << "Vorlinde did not settle in the tray after the guide";
}

// A shown main screen leaves the loop at once, and up to three tries are made. Each try waits at
// most 3000 ms for the screen to hide before the next click.
void UserFlowFixture::minimiseMainScreen() {
    const auto shown = [] { return onGui<bool>([] { return mainScreen().isVisible(); }); };
    // A click on its status line brings it to the front, should a closed dialog have left
    // the focus elsewhere; a click that the window manager took for itself is repeated.
    for (int attempt = 0; attempt < 3 && shown(); ++attempt) {
        clickOn([]() -> QWidget* { return mainScreen().statusLabel(); });
        ASSERT_TRUE(waitForWindow([]() -> QWidget* { return mainScreen().minimiseButton(); }));
        clickOn([]() -> QWidget* { return mainScreen().minimiseButton(); });
        waitUntil([&shown] { return !shown(); }, 3000);
    }
    ASSERT_FALSE(shown()) << "\"Minimize\" did not hide the main screen";
}

// Returns the picture's rectangle on the screen, or an empty rectangle when the screen never
// showed it.
QRect UserFlowFixture::showPicture(const QImage& picture, QPoint where) {
    const QString path = folder.filePath(QStringLiteral("barcodes.png"));
    // Converting to RGB32 drops any alpha channel. The file the viewer shows and the picture
    // compared with the screen are then the same opaque pixels.
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown.save(path));
    viewer_ = userFlowSession().desktop.start({VORLINDE_PICTURE_VIEWER, kViewerTitle.toStdString(),
                                               path.toStdString(), std::to_string(where.x()),
                                               std::to_string(where.y())});
    QRect onScreen;
    // The window is looked up again on every poll, because the viewer may still be mapping or
    // moving it.
    const bool visible = waitUntil([&] {
        onScreen = eyes->windowWithTitle(kViewerTitle);
        return eyes->shows(shown, onScreen);
    });
    EXPECT_TRUE(visible) << "the picture is not on the screen";
    return visible ? onScreen : QRect();
}

// The output file is passed to the target and nothing here creates it. Waiting for it as well as
// for the window means received() reads a file the target has already made.
void UserFlowFixture::startTarget() {
    target_ = userFlowSession().desktop.start(
        {VORLINDE_KEYS_TARGET, kTargetTitle.toStdString(), output_.toStdString()});
    ASSERT_TRUE(waitUntil([this] {
        return !eyes->windowWithTitle(kTargetTitle).isEmpty() && QFile::exists(output_);
    })) << "the target program did not show its window";
}

void UserFlowFixture::workInTarget() {
    const QRect window = eyes->windowWithTitle(kTargetTitle);
    ASSERT_FALSE(window.isEmpty()) << "the target program shows no window";
    hands->click(window.center());
    // Keystrokes sent later go to the active window, so the click alone is not enough and the test
    // waits for the window manager to activate the target.
    ASSERT_TRUE(waitUntil([this] { return eyes->activeWindowTitle() == kTargetTitle; }))
        << "the target's window did not become active";
}

// Returns early when no window with the target's title is found.
void UserFlowFixture::closeTarget() {
    ASSERT_TRUE(eyes->requestClose(kTargetTitle)) << "the target program shows no window";
    ASSERT_TRUE(waitUntil([this] { return eyes->windowWithTitle(kTargetTitle).isEmpty(); }))
        << "the target's window did not close";
}

QString UserFlowFixture::targetTitle() {
    return kTargetTitle;
}

// Returns an empty string when the file cannot be opened.
QString UserFlowFixture::received() const {
    QFile file(output_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The point (-1, -1) marks "no widget", and clickOn refuses to click there.
QPoint UserFlowFixture::centreOf(const std::function<QWidget*()>& widget) {
    return onGui<QPoint>([&widget] {
        const QWidget* found = widget();
        return found != nullptr ? found->mapToGlobal(found->rect().center()) : QPoint(-1, -1);
    });
}

void UserFlowFixture::clickOn(const std::function<QWidget*()>& widget) {
    const QPoint centre = centreOf(widget);
    ASSERT_NE(centre, QPoint(-1, -1)) << "nothing to click on";
    hands->click(centre);
}

// Three things must hold together: the widget exists and is visible, its window is active, and the
// server's origin for that window equals Qt's. The X id is also read on the application's thread,
// so eyes can ask the server about it.
bool UserFlowFixture::waitForWindow(const std::function<QWidget*()>& widget, int milliseconds) {
    return waitUntil(
        [&] {
            const WindowState state = onGui<WindowState>([&widget] {
                const QWidget* found = widget();
                // Any missing condition returns the default WindowState, whose shown is false, so
                // the poll goes on.
                if (found == nullptr || !found->isVisible() || !found->window()->isActiveWindow()) {
                    return WindowState{};
                }
                const QWidget* window = found->window();
                return WindowState{true, static_cast<unsigned long>(window->winId()),
                                   window->mapToGlobal(QPoint(0, 0))};
            });
            if (!state.shown) {
                return false;
            }
            // Clicks land where the server has the window, so Qt must know where that is.
            return eyes->originOf(state.id) == state.origin;
        },
        milliseconds);
}

// The hotkey press brings up the main screen. The screen then counts only when it is active,
// placed where Qt believes, maximised to the work area, and showing a capture the size of the
// screen, for example 1280x800 on the desktop the test program creates.
void UserFlowFixture::captureWithHotkey() {
    const auto shownAndActive = []() -> QWidget* { return &mainScreen(); };
    // One press: the application holds its grab from its start on, through every keyboard
    // change, XTest's first keystroke and the layout switches of the tests among them.
    hands->pressCombination({"Control_L", "Alt_L", "b"});
    ASSERT_TRUE(waitForWindow(shownAndActive))
        << "Ctrl+Alt+B did not show the main screen (shown: "
        << onGui<bool>([] { return mainScreen().isVisible(); })
        << ", active: " << onGui<bool>([] { return mainScreen().isActiveWindow(); }) << ")";
    // Maximised leaves the tray's strip at the top of the screen free.
    const QRect workArea = onGui<QRect>([] { return mainScreen().screen()->availableGeometry(); });
    // The work area is read once, before the wait. The window must match it exactly, not merely
    // report itself maximised.
    ASSERT_TRUE(waitUntil([&workArea] {
        return onGui<bool>([&workArea] {
            return mainScreen().isMaximized() && mainScreen().geometry() == workArea;
        });
    })) << "the main screen is not maximised: "
        << onGui<QString>([&workArea] {
               const QRect shown = mainScreen().geometry();
               return QStringLiteral("%1 at %2,%3 %4x%5, work area %6,%7 %8x%9")
                   .arg(mainScreen().isMaximized())
                   .arg(shown.x())
                   .arg(shown.y())
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(workArea.x())
                   .arg(workArea.y())
                   .arg(workArea.width())
                   .arg(workArea.height());
           }).toStdString();
    // Later steps compare pixels of saved files with this capture, taken from the workspace as it
    // stands after the hotkey.
    captured = onGui<QImage>([] { return mainScreen().imageView()->picture(); });
    ASSERT_EQ(captured.size(), onGui<QSize>([] { return mainScreen().screen()->size(); }));
}

// The box is found anew on each call through the lambda, because the dialog's widgets exist only
// while the dialog does.
void UserFlowFixture::checkInOptions(std::int32_t symbology) {
    clickOn([]() -> QWidget* { return mainScreen().optionsButton(); });
    const auto box = [symbology] { return vorlinde().settingsDialog()->symbologyCheck(symbology); };
    const auto boxWidget = [box]() -> QWidget* { return box(); };
    ASSERT_TRUE(waitForWindow(boxWidget)) << "\"Options\" did not open the setup dialog";
    // The dialog shows the settings in effect: an earlier test in this program may have
    // checked the box.
    if (!onGui<bool>([box] { return box()->isChecked(); })) {
        clickOn(boxWidget);
    }
    ASSERT_TRUE(onGui<bool>([box] { return box()->isChecked(); }));
    clickOn([]() -> QWidget* { return vorlinde().settingsDialog()->okButton; });
    ASSERT_TRUE(waitUntil([] {
        return !onGui<bool>([] { return vorlinde().settingsDialog()->isVisible(); });
    })) << "\"Ok\" did not close the setup dialog";
}

// The order matters: the list must be open before its entry's rectangle is measured, and the index
// must have changed before the field's enabled state tells whether text is wanted.
void UserFlowFixture::chooseGroupSeparatorInOptions(int choice, const QString& text) {
    clickOn([]() -> QWidget* { return mainScreen().optionsButton(); });
    const auto choices = [] { return vorlinde().settingsDialog()->groupSeparatorChoice; };
    ASSERT_TRUE(waitForWindow([choices]() -> QWidget* { return choices(); }))
        << "\"Options\" did not open the setup dialog";
    clickOn([choices]() -> QWidget* { return choices(); });
    ASSERT_TRUE(waitUntil([choices] {
        return onGui<bool>([choices] { return choices()->view()->isVisible(); });
    })) << "the choice did not open its list";
    // The entry's centre is found in the popup view's viewport coordinates and then mapped to the
    // screen. The row is taken from the model by the number in choice.
    const QPoint entry = onGui<QPoint>([choices, choice] {
        QAbstractItemView* list = choices()->view();
        const QRect rect = list->visualRect(choices()->model()->index(choice, 0));
        return list->viewport()->mapToGlobal(rect.center());
    });
    hands->click(entry);
    ASSERT_TRUE(waitUntil([choices, choice] {
        return onGui<int>([choices] { return choices()->currentIndex(); }) == choice;
    }));
    const auto field = []() -> QWidget* { return vorlinde().settingsDialog()->groupSeparatorText; };
    if (onGui<bool>([field] { return field()->isEnabled(); })) {
        clickOn(field);
        // Ctrl+A selects the text already in the field, so the typed text replaces it instead of
        // being added to it.
        hands->pressCombination({"Control_L", "a"});
        hands->typeText(text);
        ASSERT_EQ(
            onGui<QString>([] { return vorlinde().settingsDialog()->groupSeparatorText->text(); }),
            text);
    }
    clickOn([]() -> QWidget* { return vorlinde().settingsDialog()->okButton; });
    ASSERT_TRUE(waitUntil([] {
        return !onGui<bool>([] { return vorlinde().settingsDialog()->isVisible(); });
    })) << "\"Ok\" did not close the setup dialog";
}

// Example: a symbol at (100, 50) measuring 200x80 is dragged around from (88, 38) over 224x104.
// The selection only has to contain the symbol, not match it.
void UserFlowFixture::selectOnScreen(const QRect& screenRect, bool pickSelectTool) {
    if (pickSelectTool) {
        clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::Select); });
    }
    dragAcross(screenRect.adjusted(-kSelectionMargin, -kSelectionMargin, kSelectionMargin,
                                   kSelectionMargin));
    const QRect selected = onGui<QRect>([] {
        const ImageView* view = mainScreen().imageView();
        return view->hasSelection() ? view->selection() : QRect();
    });
    ASSERT_TRUE(selected.contains(screenRect))
        << "selected " << selected.x() << "," << selected.y() << " " << selected.width() << "x"
        << selected.height();
}

// Picture coordinates equal screen coordinates, so the rectangle of the screen part is also the
// rectangle in the scene.
void UserFlowFixture::dragAcross(const QRect& around) {
    struct Drag {
        QPoint from;
        QPoint to;
        bool inView = false;
    };
    // With the picture zoomed so far that the part is out of sight, "Fit to window" first.
    const auto inSight = [&around] {
        return onGui<bool>([&around] {
            const ImageView* view = mainScreen().imageView();
            return view->mapToScene(view->viewport()->rect()).boundingRect().contains(around);
        });
    };
    // "Fit to window" is clicked once and not re-checked here; the corner test below catches a
    // part that is still out of sight.
    if (!inSight()) {
        clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::FitToWindow); });
    }
    // The picture is the screen: its coordinates are the screen's.
    const Drag drag = onGui<Drag>([&around] {
        const ImageView* view = mainScreen().imageView();
        const QPoint from = view->mapFromScene(QPointF(around.topLeft()));
        const QPoint to = view->mapFromScene(QPointF(around.bottomRight()));
        const QRect viewport = view->viewport()->rect();
        return Drag{view->viewport()->mapToGlobal(from), view->viewport()->mapToGlobal(to),
                    viewport.contains(from) && viewport.contains(to)};
    });
    ASSERT_TRUE(drag.inView) << "the part is not in sight in the workspace";
    hands->drag(drag.from, drag.to);
}

// The results dialog is owned by the read command, and the step waits until it is active and
// placed.
void UserFlowFixture::readSelection() {
    clickOn([]() -> QWidget* { return mainScreen().panelButton(PanelAction::Read); });
    ASSERT_TRUE(waitForWindow([]() -> QWidget* {
        return &vorlinde().readCommand()->resultsDialog();
    })) << "the results dialog did not open";
}

QString UserFlowFixture::barcodeText() {
    return onGui<QString>([] { return vorlinde().readCommand()->resultsDialog().barcodeText; });
}

// Exactly one list entry may carry the title; none or several give (-1, -1) and the step fails.
void UserFlowFixture::sendTo(const QString& title) {
    const QPoint item = onGui<QPoint>([&title] {
        QListWidget* list = vorlinde().readCommand()->resultsDialog().applicationList;
        const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
        if (found.size() != 1) {
            return QPoint(-1, -1);
        }
        // Scrolling first brings the item into the viewport, so its visual rectangle, and with it
        // the click, land on the item.
        list->scrollToItem(found.front());
        return list->viewport()->mapToGlobal(list->visualItemRect(found.front()).center());
    });
    ASSERT_NE(item, QPoint(-1, -1)) << "the window is not in the list";
    hands->click(item);
    // Checked at once after the click, with no wait, that the clicked entry became the current
    // one.
    ASSERT_EQ(onGui<QString>([] {
                  const QListWidgetItem* chosen =
                      vorlinde().readCommand()->resultsDialog().applicationList->currentItem();
                  return chosen != nullptr ? chosen->text() : QString();
              }),
              title);
    clickOn([]() -> QWidget* { return vorlinde().readCommand()->resultsDialog().sendKeysButton; });
    ASSERT_TRUE(waitUntil([] {
        return !onGui<bool>([] { return vorlinde().readCommand()->resultsDialog().isVisible(); });
    })) << "the results dialog did not close after sending";
}

void UserFlowFixture::copyToClipboard() {
    clickOn([]() -> QWidget* { return vorlinde().readCommand()->resultsDialog().copyButton; });
    ASSERT_TRUE(waitUntil([] {
        return !onGui<bool>([] { return vorlinde().readCommand()->resultsDialog().isVisible(); });
    })) << "the results dialog did not close after copying";
}

// Reads the clipboard through a separate program pointed at the private X server, so the text is
// checked as another client receives it.
QByteArray UserFlowFixture::clipboardOfAnotherProgram() {
    // The program's path is a string literal joined to the command when the code is compiled. "-o
    // -selection clipboard" prints the CLIPBOARD selection.
    const std::string command = "DISPLAY=" + userFlowSession().desktop.displayName() +
                                " " VORLINDE_XCLIP_PROGRAM " -o -selection clipboard";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    QByteArray text;
    char buffer[256];
    size_t count = 0;
    // Reads the pipe in 256-byte chunks until fread returns 0, whether at end of output or on an
    // error. An unreadable clipboard therefore yields an empty or shortened text.
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, static_cast<qsizetype>(count));
    }
    pclose(pipe);
    return text;
}

}  // namespace vorlinde
