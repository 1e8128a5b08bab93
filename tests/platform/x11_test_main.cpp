// GoogleTest entry point for the tests that need a real X display (run under tests/support/xvfb.sh): a widget
// application on Qt's xcb platform.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
