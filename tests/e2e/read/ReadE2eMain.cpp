#include <QApplication>

#include "XSessionTestRun.h"

// The application object lives on a private X server with a window manager.
int main(int argc, char* argv[]) {
    return vorlinde::XSessionTestRun::run(
        argc, argv, vorlinde::XSession::Options{1280, 800, true, false},
        [](int& count, char** arguments) -> std::unique_ptr<QCoreApplication> {
            auto application = std::make_unique<QApplication>(count, arguments);
            QApplication::setQuitOnLastWindowClosed(false);
            return application;
        });
}
