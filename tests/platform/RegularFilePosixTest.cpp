// Opening the data file on POSIX: files that are not regular are refused at once, without
// waiting for a writer or reading a byte, a file that fails on reading says why, and a huge file
// is read in bounded memory.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gamedata/GameDataReader.h"

namespace ombrel {
namespace {

// Files that are not regular, made by the test in a folder of its own.
class HostileFileTest : public ::testing::Test {
  protected:
    HostileFileTest()
        : folder_(std::filesystem::path(::testing::TempDir()) /
                  ("ombrel-hostile-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~HostileFileTest() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path fifo() {
        const auto path = folder_ / "fifo";
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::filesystem::path linkTo(const std::filesystem::path& target) {
        const auto path = folder_ / "link";
        std::filesystem::create_symlink(target, path);
        return path;
    }
    std::filesystem::path listeningSocket() {
        const auto path = folder_ / "socket";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.native().copy(address.sun_path, sizeof address.sun_path - 1);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(socket_, 1), 0);
        return path;
    }
    std::filesystem::path sparseFile(std::uintmax_t size) {
        const auto path = folder_ / "sparse.dat";
        std::ofstream{path};
        std::filesystem::resize_file(path, size);
        return path;
    }

  private:
    std::filesystem::path folder_;
    int socket_ = -1;
};

// Each is refused at once, without waiting for a writer or reading a byte.
TEST_F(HostileFileTest, AnythingButARegularFileIsRefusedSayingWhatItIs) {
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO without a writer", fifo(), "it is a FIFO (named pipe), not a regular file"},
        {"a link to /dev/zero", linkTo("/dev/zero"), "it is a device, not a regular file"},
        {"a listening socket", listeningSocket(), "it is a socket, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = readGameDataFile(c.path);
        ASSERT_FALSE(table.has_value());
        EXPECT_EQ(table.error().message, c.path.native() + ": cannot open the file: " + c.reason);
    }
}

// A file that opens but fails when read says why: the kernel's memory file of the process
// cannot be read at offset 0.
TEST_F(HostileFileTest, AFileThatCannotBeReadSaysWhy) {
    const auto table = readGameDataFile("/proc/self/mem");
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message, "/proc/self/mem: cannot read the file: Input/output error");
}

// A 2 GiB file of zero bytes (sparse, so it costs no disk) has no line end: it is refused after
// the first 32,768 bytes, in a few KiB of memory.
TEST_F(HostileFileTest, AHugeFileWithoutLineEndsIsRefusedAfterItsFirstLine) {
    const auto path = sparseFile(std::uintmax_t{2} << 30);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto table = readGameDataFile(path);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message,
              path.native() +
                  ", line 1: the line is longer than 32766 characters, the most a line may have");
    const long peakGrowthKiB = after.ru_maxrss - before.ru_maxrss;
    EXPECT_LT(peakGrowthKiB, 4 * 1024);
}

}  // namespace
}  // namespace ombrel
