#pragma once

#include <QString>
#include <atomic>

namespace vorlinde {

class VorlindeApplication;
class XSession;

// What the test program set up before the tests: a private X server with a window manager
// and a tray, a new user's empty home and settings folder, and Vorlinde started in it as
// the program's main function starts it.
struct UserFlowSession {
    XSession& desktop;
    // Touched on the application's thread only (GuiThread::run).
    VorlindeApplication& vorlinde;
    QString home;
    // Set once VorlindeApplication::start has returned, that is after the guide has closed.
    std::atomic<bool>& started;
};

UserFlowSession& userFlowSession();

}  // namespace vorlinde
