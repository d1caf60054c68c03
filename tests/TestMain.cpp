// The unit tests' main: GoogleTest's, with the standard streams carrying bytes as they are, so
// that the list of tests that CTest reads has the same line ends on every system.

#include <gtest/gtest.h>

#include "platform/StandardStreams.h"

int main(int argc, char** argv) {
    ombrel::useBinaryStandardStreams();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
