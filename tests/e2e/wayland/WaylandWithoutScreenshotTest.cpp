#include <gtest/gtest.h>

#include "platform/wayland/GrimScreenshot.h"
#include "platform/wayland/PortalScreenshot.h"
#include "platform/wayland/WaylandScreenCapture.h"

namespace vorlinde {
namespace {

// Run in a session whose portal has no Screenshot backend: the capture is no picture at all
// and says why, rather than a black or empty stand-in.
TEST(WaylandWithoutScreenshot, NoPictureAndAClearReason) {
    std::vector<std::unique_ptr<ScreenshotSource>> sources;
    sources.push_back(std::make_unique<PortalScreenshot>());
    sources.push_back(std::make_unique<GrimScreenshot>(QStringLiteral("vorlinde-no-such-grim")));
    WaylandScreenCapture capture(std::move(sources));

    const QImage picture = capture.capture(0, 0, 1280, 720);

    EXPECT_TRUE(picture.isNull());
    const std::string error = capture.errorText().toStdString();
    EXPECT_NE(error.find("no org.freedesktop.portal.Screenshot interface"), std::string::npos)
        << error;
    EXPECT_NE(error.find("grim"), std::string::npos) << error;
}

// Where grim works (wlroots desktops), it stands in for the missing portal.
TEST(WaylandWithoutScreenshot, GrimStandsInForThePortal) {
    auto capture = WaylandScreenCapture::forSession();
    const QImage picture = capture->capture(0, 0, 1280, 720);
    ASSERT_FALSE(picture.isNull()) << capture->errorText().toStdString();
    EXPECT_EQ(picture.size(), QSize(1280, 720));
}

}  // namespace
}  // namespace vorlinde
