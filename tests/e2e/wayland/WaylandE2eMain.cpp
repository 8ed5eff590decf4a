#include <gtest/gtest.h>

#include <QApplication>

// The tests run inside wayland-session.sh, as Wayland clients of its sway.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Widgets for the tests of the whole application; it lives in the tray, so a closed
    // window ends nothing.
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(vorlinde);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
