#include <QGuiApplication>

#include "XSessionTestRun.h"

// The hotkey needs the application object on an X server; no window manager.
int main(int argc, char* argv[]) {
    return vorlinde::XSessionTestRun::run(
        argc, argv, vorlinde::XSession::Options{1280, 800, false, false},
        [](int& count, char** arguments) -> std::unique_ptr<QCoreApplication> {
            return std::make_unique<QGuiApplication>(count, arguments);
        });
}
