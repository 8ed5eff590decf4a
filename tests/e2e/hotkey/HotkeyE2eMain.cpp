#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "HotkeyE2eSession.h"
#include "XSession.h"

namespace vorlinde {
namespace {

std::unique_ptr<XSession> session;

}  // namespace

XSession& hotkeyE2eSession() {
    return *session;
}

}  // namespace vorlinde

// The hotkey needs the application object on an X server, started first; listing the
// tests needs neither.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    vorlinde::session =
        std::make_unique<vorlinde::XSession>(vorlinde::XSession::Options{1280, 800, false, false});
    if (!vorlinde::session->ready()) {
        fprintf(stderr, "%s\n", vorlinde::session->error().c_str());
        return 1;
    }
    setenv("DISPLAY", vorlinde::session->displayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status = 0;
    {
        QGuiApplication application(argc, argv);
        status = RUN_ALL_TESTS();
    }
    vorlinde::session.reset();
    return status;
}
