// Running out of memory while loading, on POSIX, where a child process can have its address
// space limited.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScenarioRunner.h"

namespace ombrel {
namespace {

// A file that the reader accepts can still be too large for the memory at hand: the runner
// says so and exits with 2 instead of aborting. A child process loads it with its address space
// limited to a little more than it already uses.
TEST(ScenarioRunnerTest, RunningOutOfMemoryWhileLoadingGivesAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's reserved address space leaves no room for a limit";
#else
    // 1,000 records of 32,000 characters of text: 32 MB for the table alone.
    const std::filesystem::path dataFile = std::filesystem::path(::testing::TempDir()) /
                                           ("ombrel-large-" + std::to_string(::getpid()) + ".dat");
    {
        const std::string text(8000, 'x');
        std::string gameLine = "\"07\" :9500, :10";
        for (int i = 0; i < 4; ++i) {
            gameLine += ", \"" + text + "\"";
        }
        std::ofstream out(dataFile, std::ios::binary);
        for (int i = 0; i < 1000; ++i) {
            out << gameLine << "\n[1500, 1620, 1810, 1700, 1550, 1750]\n";
        }
    }
    int messages[2];
    ASSERT_EQ(::pipe(messages), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(messages[0]);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const auto limit = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + (16 << 20));
        const rlimit addressSpace{limit, limit};
        ::setrlimit(RLIMIT_AS, &addressSpace);
        std::istringstream script("dump\n");
        std::ostringstream out;
        std::ostringstream err;
        const int status = runScenario(dataFile, script, out, err);
        const std::string message = err.str();
        [[maybe_unused]] const auto written = ::write(messages[1], message.data(), message.size());
        ::_exit(status);
    }
    ::close(messages[1]);
    std::string message;
    char piece[256];
    for (ssize_t n; (n = ::read(messages[0], piece, sizeof piece)) > 0;) {
        message.append(piece, static_cast<std::size_t>(n));
    }
    ::close(messages[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::remove(dataFile);
    ASSERT_TRUE(WIFEXITED(status)) << "the runner ended with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kScenarioError);
    EXPECT_EQ(message, dataFile.native() + ": the file is too large to load (out of memory)\n");
#endif
}

}  // namespace
}  // namespace ombrel
