/*
 * The file-level current owns the session from its start in run until the tests finish, so
 * session() may only be called while run is running. DISPLAY and QT_QPA_PLATFORM are exported into
 * the test process itself, so the application object connects to this server. Exit status 1 means
 * the session did not start.
 */
#include "XSessionTestRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vorlinde {
namespace {

std::unique_ptr<XSession> current;

}  // namespace

int XSessionTestRun::run(int argc, char** argv, const XSession::Options& options,
                         const ApplicationFactory& makeApplication) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    current = std::make_unique<XSession>(options);
    if (!current->ready()) {
        std::fprintf(stderr, "%s\n", current->error().c_str());
        return 1;
    }
    setenv("DISPLAY", current->displayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status = 0;
    {
        // The inner scope destroys the application before current.reset() stops its X server.
        const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
        status = RUN_ALL_TESTS();
    }
    current.reset();
    return status;
}

XSession& XSessionTestRun::session() {
    return *current;
}

}  // namespace vorlinde
