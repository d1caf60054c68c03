// The window mirrors the model through every user action: random sessions give the same
// output without a screen and through the real Qt window, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HeadlessDriver.h"
#include "RandomSessions.h"
#include "ScenarioRunner.h"
#include "qt/WindowDriver.h"

namespace ombrel::testing {
namespace {

constexpr unsigned kSeed = 20240611;
constexpr int kSessionsPerDataFile = 100;
// The sessions run in shards, each a test of its own, so that CTest can run them side by side.
constexpr int kShards = 4;

struct ScenarioRun {
    int status;
    std::string out;
    std::string err;
};

template <typename Driver>
ScenarioRun run(const std::filesystem::path& dataFile, const std::string& script) {
    Driver driver(dataFile);
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runScenario(driver, in, out, err);
    return {status, out.str(), err.str()};
}

class ScenarioModesTest : public ::testing::TestWithParam<int> {};

TEST_P(ScenarioModesTest, RandomSessionsGiveTheSameOutputWithoutAScreenAndThroughTheWindow) {
    struct DataFile {
        std::filesystem::path path;
        int games;
    };
    const DataFile dataFiles[] = {{OMBREL_SCENARIOS "/games.dat", 3}, {OMBREL_SAMPLE_DATA, 10}};
    int differing = 0;
    for (const DataFile& data : dataFiles) {
        const auto sessions = randomSessions(kSeed, kSessionsPerDataFile, data.games);
        for (std::size_t i = static_cast<std::size_t>(GetParam());
             i < sessions.size() && differing < 3; i += kShards) {
            const ScenarioRun headless = run<HeadlessDriver>(data.path, sessions[i]);
            const ScenarioRun window = run<WindowDriver>(data.path, sessions[i]);
            ASSERT_EQ(headless.status, kScenarioPassed) << headless.err << sessions[i];
            const bool same = headless.status == window.status && headless.out == window.out &&
                              headless.err == window.err;
            if (!same) {
                ++differing;
                ADD_FAILURE() << "session " << i << " on " << data.path.filename()
                              << " differs through the window:\n"
                              << sessions[i] << "--- without a screen:\n"
                              << headless.out << headless.err << "--- through the window:\n"
                              << window.out << window.err;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, ScenarioModesTest, ::testing::Range(0, kShards));

// A data file's texts that are not UTF-8 are shown as Windows-1252; both modes report what the
// window shows, not the file's bytes.
TEST(ScenarioModes, TextsThatAreNotUtf8AreReportedAsShown) {
    const std::filesystem::path dataFile =
        std::filesystem::path(::testing::TempDir()) / "ombrel-latin1.dat";
    std::ofstream(dataFile, std::ios::binary)
        << "\"07\" :9500, :10, \"Caf\xe9\" \"b\" \"c\" \"d\"\n"
           "[1500\xe9, 1620, 1810, 1700, 1550, 1750]\n";
    const std::string script = "expect lblConquest 1500\xc3\xa9 AD\ndump\n";
    const ScenarioRun headless = run<HeadlessDriver>(dataFile, script);
    const ScenarioRun window = run<WindowDriver>(dataFile, script);
    EXPECT_EQ(headless.status, kScenarioPassed) << headless.err;
    EXPECT_EQ(window.status, kScenarioPassed) << window.err;
    EXPECT_EQ(headless.out, window.out);
    std::filesystem::remove(dataFile);
}

}  // namespace
}  // namespace ombrel::testing
