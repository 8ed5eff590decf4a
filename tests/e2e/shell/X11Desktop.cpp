/*
 * Runs a private X session for end-to-end tests and acts on it from outside. X11Desktop gives the
 * session its own home, settings and runtime folders, starts programs with an environment that
 * points at them, and answers questions about windows, pixels, keycodes and key grabs through its
 * own Xlib connection, xdotool and a request recorder. Programs it starts stay owned by it until
 * it is destroyed. waitFor polls a condition until a deadline, and KeyGrabber probes on a second
 * connection whether the server grants a key grab.
 */
#include "X11Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

// Xlib last: its macros collide with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/X11KeysymLookup.h"

namespace vorlinde::e2e {
namespace {

// Sleep between two checks in waitFor.
constexpr int kPollMilliseconds = 50;

// Cleared before each KeyGrabber grab and set by recordError if the server answers that grab with
// an error.
bool grabFailed = false;

// Installed only around a grab, so an X error marks the grab as failed instead of reaching Xlib's
// default handler, which ends the process.
int recordError(Display*, XErrorEvent*) {
    grabFailed = true;
    return 0;
}

// Reads at most 64 items of the property; an absent property or a failed read gives an empty list.
// Xlib hands format-32 data back as an array of long, which is why the cast below matches it.
std::vector<unsigned long> atomList(Display* display, Window window, const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> atoms;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        atoms.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return atoms;
}

}  // namespace

// The folders are made before the session is checked, so the paths exist even when construction
// fails. The runtime folder is owner-only, as XDG_RUNTIME_DIR requires.
X11Desktop::X11Desktop(bool withTray)
    : session_(XSession::Options{1024, 768, true, withTray}),
      displayName_(QString::fromStdString(session_.displayName())) {
    QDir(home_.path()).mkpath(QStringLiteral("config"));
    QDir(home_.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home_.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Construction stops at the first problem and leaves it in error_; the tests check error()
    // before using the desktop.
    if (!session_.ready()) {
        error_ = QString::fromStdString(session_.error());
        return;
    }
    display_ = XOpenDisplay(displayName_.toLocal8Bit().constData());
    if (display_ == nullptr) {
        error_ = QStringLiteral("cannot open display ") + displayName_;
        return;
    }
    // waitForGrab reads the grab requests this recorder collects.
    grabs_ = std::make_unique<RequestRecorder>(session_.displayName());
    if (!grabs_->ready()) {
        error_ = QStringLiteral("the X server records no requests (RECORD extension)");
    }
}

// Each program still running is asked to terminate, then killed if it has not ended after three
// seconds.
X11Desktop::~X11Desktop() {
    for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
        QProcess& program = **it;
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(3000)) {
                program.kill();
                program.waitForFinished(3000);
            }
        }
    }
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

// Every started program sees only this session's display, home and folders, so settings and
// single-instance state never touch the user's own.
QProcessEnvironment X11Desktop::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName_);
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus: the tray icon docks through XEmbed into the tray started here.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Under the sanitizer build, leaks of the system libraries Qt loads are not the program's.
    QString leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    // Options already set by the caller are kept, with a colon before the appended ones.
    if (!leakOptions.isEmpty()) {
        leakOptions += ':';
    }
    leakOptions +=
        QStringLiteral("suppressions=" VORLINDE_LSAN_SUPPRESSIONS ":print_suppressions=0");
    environment.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions);
    return environment;
}

QString X11Desktop::configPath() const {
    return home_.filePath(QStringLiteral("config/Tormvel/Vorlinde.conf"));
}

// Replaces the whole file; the folder is created first because it does not exist in a fresh home.
void X11Desktop::writeConfig(const QByteArray& content) const {
    QDir().mkpath(home_.filePath(QStringLiteral("config/Tormvel")));
    QFile file(configPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}

QByteArray X11Desktop::readConfig() const {
    QFile file(configPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process lives in programs_ behind a unique_ptr, so the returned reference stays valid as
// more programs are added.
QProcess& X11Desktop::start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProgram(program);
    process->setArguments(arguments);
    process->start();
    process->waitForStarted();
    programs_.push_back(std::move(process));
    return *programs_.back();
}

// Blocks for up to ten seconds and returns standard output only.
QString X11Desktop::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Polls until the recorder has counted exactly four grabs of that keycode with those modifiers.
// The keycode is looked up again on each poll, so a layout switch is followed.
bool X11Desktop::waitForGrab(unsigned long keysym, unsigned int modifiers) {
    return waitFor([this, keysym, modifiers] {
        grabs_->collect();
        return grabs_->grabsOf(keycodeOf(keysym), modifiers) == 4;
    });
}

void X11Desktop::key(const QString& combination) {
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), combination});
}

// The title is escaped and anchored, so only exact matches count; xdotool prints one decimal
// window id per line.
std::vector<unsigned long> X11Desktop::visibleWindows(const QString& title) {
    const QString found =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$")});
    std::vector<unsigned long> windows;
    for (const QString& line : found.split('\n', Qt::SkipEmptyParts)) {
        windows.push_back(line.toULong());
    }
    return windows;
}

// Maximised in both directions, or full screen, both count.
bool X11Desktop::isMaximised(unsigned long window) {
    const std::vector<unsigned long> state = atomList(display_, window, "_NET_WM_STATE");
    const Atom vertical = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom fullScreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    auto has = [&state](Atom atom) {
        return std::find(state.begin(), state.end(), atom) != state.end();
    };
    return (has(vertical) && has(horizontal)) || has(fullScreen);
}

// Sends the same WM_DELETE_WINDOW message a window manager sends on close; the flush makes it
// leave before the call returns.
void X11Desktop::requestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

// Masked to the low 24 bits so it compares directly with a 0xRRGGBB value given to setRootColour.
// A failed read gives 0.
unsigned int X11Desktop::pixel(int x, int y) {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    const unsigned int value = static_cast<unsigned int>(XGetPixel(image, 0, 0)) & 0xFFFFFFU;
    XDestroyImage(image);
    return value;
}

unsigned int X11Desktop::keycodeOf(unsigned long keysym) {
    // The unshifted level only: the key that types the keysym as it is.
    return X11KeysymLookup::find(display_, keysym, 1).keycode;
}

// The RGB value is used as the pixel value. XSync makes the server repaint before any pixel is
// read.
void X11Desktop::setRootColour(unsigned int rgb) {
    const Window root = DefaultRootWindow(display_);
    XSetWindowBackground(display_, root, rgb);
    XClearWindow(display_, root);
    XSync(display_, False);
}

int X11Desktop::screenWidth() const {
    return DisplayWidth(display_, DefaultScreen(display_));
}

int X11Desktop::screenHeight() const {
    return DisplayHeight(display_, DefaultScreen(display_));
}

// Checks once more after the deadline, so a condition that became true during the last sleep still
// counts.
bool X11Desktop::waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return condition();
        }
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

// Uses its own connection, so the grab stays held until this object closes it. XSync forces the
// server's answer to arrive while recordError is installed.
KeyGrabber::KeyGrabber(const QString& displayName, unsigned long keysym, unsigned int modifiers)
    : display_(XOpenDisplay(displayName.toLocal8Bit().constData())), modifiers_(modifiers) {
    if (display_ == nullptr) {
        return;
    }
    keycode_ = XKeysymToKeycode(display_, keysym);
    grabFailed = false;
    XErrorHandler previous = XSetErrorHandler(recordError);
    XGrabKey(display_, static_cast<int>(keycode_), modifiers_, DefaultRootWindow(display_), False,
             GrabModeAsync, GrabModeAsync);
    XSync(display_, False);
    XSetErrorHandler(previous);
    grabbed_ = !grabFailed;
}

KeyGrabber::~KeyGrabber() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

// Grabs and releases at once: true only if no other client holds the combination.
bool combinationIsFree(const QString& displayName, unsigned long keysym, unsigned int modifiers) {
    const KeyGrabber probe(displayName, keysym, modifiers);
    return probe.grabbed();
}

}  // namespace vorlinde::e2e
