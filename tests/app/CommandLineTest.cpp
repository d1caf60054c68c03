/*
 * Checks how a command line is answered before a program starts its work, by running tables of
 * argument lists through the two functions under test. Both write to streams passed in, so the
 * text is compared in memory, and both return an optional status: a number means the program ends
 * with it, nullopt means it goes on. The first table covers help and version alone; the second
 * adds the refusal of arguments that neither the program nor its window toolkit takes.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ombrel {
namespace {

// The description carries its own line end, while the expected help text below shows that the
// usage line gets one added.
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
                                "\nCopyright (c) 2026 The Ombrel maintainers\n"
                                "License MIT: <https://opensource.org/licenses/MIT>\n"
                                "This is free software: you are free to change and redistribute "
                                "it.\nThere is NO WARRANTY, to the extent permitted by law.\n";
    // The arguments are matched as whole words and from the left, so of two requests the earlier
    // one decides. Everything after "--" is an operand, which is why "--help" there leaves the
    // status empty and the output blank.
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
        // A new stream for each case, since the whole output is compared and earlier text would
        // add to it.
        std::ostringstream out;
        EXPECT_EQ(answerHelpOrVersion(c.arguments, kProgram, out), c.status);
        EXPECT_EQ(out.str(), c.output);
    }
}

// A program that takes no operand and passes the window toolkit's options on: anything else is
// named in one line, with where to learn the right use, and ends it with status 2.
TEST(CommandLineTest, AWrongCommandLineIsNamedAndEndsTheProgramWithStatus2) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        std::optional<int> status;
        std::string error;  // the first line on standard error
    };
    const Case cases[] = {
        {"no arguments", {}, std::nullopt, ""},
        {"a toolkit option and its value", {"-platform", "offscreen"}, std::nullopt, ""},
        {"with two dashes, as the toolkit reads it",
         {"--platform", "xcb", "-reverse"},
         std::nullopt,
         ""},
        {"a value joined where the toolkit takes it so", {"-style=fusion"}, std::nullopt, ""},
        {"a nothing after --", {"--"}, std::nullopt, ""},
        {"an unknown option", {"--bogus"}, 2, "prog: unrecognized option '--bogus'"},
        {"an unknown option after a toolkit one",
         {"-platform", "offscreen", "-x"},
         2,
         "prog: unrecognized option '-x'"},
        {"a value joined where the toolkit takes none",
         {"-platform=xcb"},
         2,
         "prog: unrecognized option '-platform=xcb'"},
        {"a stray argument", {"VRAL.dat"}, 2, "prog: extra operand 'VRAL.dat'"},
        {"an operand after --", {"--", "--bogus"}, 2, "prog: extra operand '--bogus'"},
        {"a toolkit option without its value",
         {"-platform"},
         2,
         "prog: option '-platform' requires an argument"},
        {"help first", {"--bogus", "--help"}, 0, ""},
    };
    // This table decides which cases pass. With Next the value has to be the following argument,
    // so "-platform=xcb" is refused and a final "-platform" lacks its value; NextOrJoined also
    // takes "-style=fusion". Entries have one dash, yet "--platform" matches too.
    const PassedOnOption toolkit[] = {{"-platform", PassedOnOption::Next},
                                      {"-reverse", PassedOnOption::None},
                                      {"-style", PassedOnOption::NextOrJoined}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(checkCommandLine(c.arguments, kProgram, toolkit, out, err), c.status);
        // An empty optional differs from 0, so this one line demands text on standard output for
        // status 0 and none for both status 2 and going on.
        EXPECT_EQ(out.str().empty(), c.status != 0);
        EXPECT_EQ(err.str(), c.error.empty()
                                 ? std::string()
                                 : c.error + "\nTry 'prog --help' for more information.\n");
    }
}

TEST(CommandLineTest, TheVersionIsTheProjectsOwn) {
    // OMBREL_PROJECT_VERSION has to be defined when this test is compiled, so that a version text
    // that drifts from the project's fails here.
    EXPECT_EQ(ombrelVersion(), OMBREL_PROJECT_VERSION);
}

}  // namespace
}  // namespace ombrel
