// Runs the Qt window tests inside one QApplication. Listing the tests needs no application,
// so that CTest can discover them without a display.

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/StandardStreams.h"
#include "ui/qt/main/OmbrelWindow.h"

int main(int argc, char* argv[]) {
    // The list of tests that CTest reads has the same line ends on every system.
    ombrel::useBinaryStandardStreams();
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    ombrel::useWindowStyle();
    return RUN_ALL_TESTS();
}
