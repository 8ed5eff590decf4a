#include <gtest/gtest.h>

#include <QGuiApplication>

// The tests run inside wayland-session.sh, as Wayland clients of its sway.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "wayland");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
