#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ombrel {
namespace {

constexpr ProgramDescription kProgram{"prog", "[--help] FILE", "Does things.\n"};

TEST(CommandLineTest, HelpAndVersionAreAnsweredTheFirstToComeWins) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        std::optional<int> status;
        std::string output;
    };
    const std::string help = "Usage: prog [--help] FILE\nDoes things.\n";
    const std::string version = std::string("prog (Ombrel) ") + std::string(ombrelVersion()) +
                                "\nCopyright 2026 The Ombrel maintainers. All rights reserved.\n";
    const Case cases[] = {
        {"no arguments", {}, std::nullopt, ""},
        {"other arguments", {"-platform", "offscreen", "file"}, std::nullopt, ""},
        {"help", {"--help"}, 0, help},
        {"help after other arguments", {"file", "--help"}, 0, help},
        {"version", {"--version"}, 0, version},
        {"help before version", {"--help", "--version"}, 0, help},
        {"version before help", {"--version", "--help"}, 0, version},
        {"after -- an argument is a name", {"--", "--help"}, std::nullopt, ""},
        {"only the whole word", {"--helpful", "--version=2"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        EXPECT_EQ(answerHelpOrVersion(c.arguments, kProgram, out), c.status);
        EXPECT_EQ(out.str(), c.output);
    }
}

TEST(CommandLineTest, TheVersionIsTheProjectsOwn) {
    EXPECT_EQ(ombrelVersion(), OMBREL_PROJECT_VERSION);
}

}  // namespace
}  // namespace ombrel
