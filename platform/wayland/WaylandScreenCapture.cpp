/*
 * Captures a rectangle by grabbing the whole screen from the first source that gives a non-empty
 * picture, then cutting the rectangle out in device pixels. wholeScreen collects each source's
 * reason as it goes and sets errorText_. capture also sets errorText_ for an empty rectangle.
 */
#include "platform/wayland/WaylandScreenCapture.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/wayland/GrimScreenshot.h"
#include "platform/wayland/PortalScreenshot.h"

namespace vorlinde {

WaylandScreenCapture::WaylandScreenCapture(std::vector<std::unique_ptr<ScreenshotSource>> sources)
    : sources_(std::move(sources)) {}

std::unique_ptr<WaylandScreenCapture> WaylandScreenCapture::forSession() {
    std::vector<std::unique_ptr<ScreenshotSource>> sources;
    sources.push_back(std::make_unique<PortalScreenshot>());
    sources.push_back(std::make_unique<GrimScreenshot>());
    return std::make_unique<WaylandScreenCapture>(std::move(sources));
}

QSize WaylandScreenCapture::primaryScreenSize() const {
    // For example, a 1920×1080 logical screen at scale 1.5 gives 2880×1620.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    // Logical size times the scale: the screenshot services deliver device pixels.
    return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
}

QImage WaylandScreenCapture::capture(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        errorText_ = QStringLiteral("nothing to capture: the rectangle is empty");
        return {};
    }
    QImage screen = wholeScreen();
    if (screen.isNull()) {
        return {};
    }
    // Treats the picture's pixels one to one, so the rectangle is taken in the picture's own
    // pixels.
    screen.setDevicePixelRatio(1.0);
    return cutOut(screen, x, y, width, height);
}

QImage WaylandScreenCapture::wholeScreen() {
    QStringList reasons;
    for (const auto& source : sources_) {
        QString whyNot;
        QImage picture = source->grab(whyNot);
        if (!picture.isNull() && !picture.size().isEmpty()) {
            errorText_.clear();
            return picture;
        }
        // A source that leaves whyNot empty still gets a reason, so the message names one reason
        // per source tried.
        reasons << (whyNot.isEmpty() ? QStringLiteral("an empty picture") : whyNot);
    }
    // Only reached when there are no sources at all.
    if (reasons.isEmpty()) {
        reasons << QStringLiteral("no way of capturing the screen is known here");
    }
    errorText_ = QStringLiteral("The screen could not be captured: %1.")
                     .arg(reasons.join(QStringLiteral("; ")));
    return {};
}

}  // namespace vorlinde
