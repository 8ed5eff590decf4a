#include "platform/wayland/GrimScreenshot.h"

#include "platform/wayland/ToolRun.h"

namespace vorlinde {
namespace {

constexpr int GRIM_TIMEOUT_MS = 10000;

}  // namespace

GrimScreenshot::GrimScreenshot(QString program) : program_(std::move(program)) {}

QImage GrimScreenshot::grab(QString& whyNot) {
    // PNG on standard output: no file to leave behind, and no compression worth waiting
    // for (level 1).
    const ToolRun grim =
        ToolRun::run(program_, {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-")}, {},
                     GRIM_TIMEOUT_MS);
    if (grim.ending != ToolRun::Ending::Succeeded) {
        whyNot = grim.error;
        return {};
    }
    QImage picture;
    if (!picture.loadFromData(grim.output, "PNG")) {
        whyNot = QStringLiteral("grim gave no readable picture");
    }
    return picture;
}

}  // namespace vorlinde
