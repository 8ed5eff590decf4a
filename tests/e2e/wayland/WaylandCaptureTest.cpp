/*
 * Shows a barcode as the sway background and checks that a capture of the whole screen gives a
 * picture of the full output from which the code reads back, once through the Screenshot portal
 * and once through grim alone. Each parameter pair builds a WaylandScreenCapture with exactly one
 * ScreenshotSource, so one source cannot cover for another that fails. A second test cuts
 * rectangles from the session's own capture and checks their sizes and what they hold.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "WaylandDesktop.h"
#include "platform/wayland/GrimScreenshot.h"
#include "platform/wayland/PortalScreenshot.h"
#include "platform/wayland/WaylandScreenCapture.h"

namespace vorlinde {
namespace {

constexpr int ZINT_CODE128 = 20;
constexpr int ZINT_EAN13 = 13;
// xdg-desktop-portal-wlr writes every screenshot to this one file.
const char* const WLR_PORTAL_FILE = "/tmp/out.png";

enum class Source { Portal, Grim };

struct SymbolCase {
    const char* name;
    int zintSymbology;
    const char* text;
};

// Only one source goes into the list, so the test exercises that path alone and never a fallback.
std::unique_ptr<WaylandScreenCapture> captureThrough(Source source) {
    std::vector<std::unique_ptr<ScreenshotSource>> sources;
    if (source == Source::Portal) {
        sources.push_back(std::make_unique<PortalScreenshot>());
    } else {
        sources.push_back(std::make_unique<GrimScreenshot>());
    }
    return std::make_unique<WaylandScreenCapture>(std::move(sources));
}

class WaylandCaptureTest : public testing::TestWithParam<std::tuple<Source, SymbolCase>> {};

// The barcode shown on the Wayland screen is read from the capture, which holds the
// screen's device pixels at any output scale.
TEST_P(WaylandCaptureTest, BarcodeOnTheScreenIsReadFromTheCapture) {
    const auto& [source, symbol] = GetParam();
    const QString picture = WaylandDesktop::makeBarcode(
        symbol.zintSymbology, QString::fromLatin1(symbol.text), QString::fromLatin1(symbol.name));
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_TRUE(WaylandDesktop::showBackground(picture));
    auto capture = captureThrough(source);

    const QSize screen = capture->primaryScreenSize();
    // The rectangle is the whole screen at the size the capture reports. The test then checks that
    // this size is the 1280x720 of the headless output.
    const QImage whole = capture->capture(0, 0, screen.width(), screen.height());

    ASSERT_FALSE(whole.isNull()) << capture->errorText().toStdString();
    EXPECT_EQ(screen, QSize(1280, 720)) << "device pixels of the headless output";
    EXPECT_EQ(whole.size(), screen);
    EXPECT_EQ(WaylandDesktop::readBarcodes(whole), QStringList{QString::fromLatin1(symbol.text)});
    EXPECT_FALSE(QFile::exists(QString::fromLatin1(WLR_PORTAL_FILE)))
        << "the portal's screenshot file must be deleted once read";
}

// A rectangle cut from the capture is in device pixels too.
TEST(WaylandCaptureRectangle, PartOfTheScreenIsCutInDevicePixels) {
    const QString picture =
        WaylandDesktop::makeBarcode(ZINT_CODE128, QStringLiteral("PART"), QStringLiteral("part"));
    ASSERT_TRUE(WaylandDesktop::showBackground(picture));
    auto capture = WaylandScreenCapture::forSession();

    const QImage left = capture->capture(0, 0, 640, 720);
    // This rectangle starts a quarter of the way in on each axis, so it is the 640x360 centre of
    // the 1280x720 screen. It holds the centred symbol whole, while the left half holds only part
    // of it.
    const QImage middle = capture->capture(320, 180, 640, 360);

    ASSERT_FALSE(left.isNull()) << capture->errorText().toStdString();
    ASSERT_EQ(middle.size(), QSize(640, 360));
    EXPECT_TRUE(WaylandDesktop::readBarcodes(middle).contains(QStringLiteral("PART")));
    EXPECT_TRUE(WaylandDesktop::readBarcodes(left).isEmpty()) << "only half of the symbol";
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, WaylandCaptureTest,
    testing::Combine(testing::Values(Source::Portal, Source::Grim),
                     testing::Values(SymbolCase{"code128", ZINT_CODE128, "Vorlinde-128 ok"},
                                     SymbolCase{"ean13", ZINT_EAN13, "4006381333931"})),
    [](const testing::TestParamInfo<WaylandCaptureTest::ParamType>& capture) {
        // Names come out as Portal_code128, Grim_ean13 and so on. The name field of each
        // SymbolCase must therefore keep to letters, digits and underscores, as gtest requires.
        const char* source = std::get<0>(capture.param) == Source::Portal ? "Portal_" : "Grim_";
        return std::string(source) + std::get<1>(capture.param).name;
    });

}  // namespace
}  // namespace vorlinde
