// ombrel-scenario [--window] DATAFILE [SCRIPT]: runs a scenario script (from the file, or
// standard input) against the program loaded on DATAFILE: without a screen, or with --window
// through the real Qt window on the offscreen platform. See ScenarioRunner.h for the commands.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "ScenarioRunner.h"
#include "app/CommandLine.h"
#include "platform/StandardStreams.h"
#include "platform/SystemText.h"
#ifdef OMBREL_SCENARIO_WINDOW
#include "qt/WindowDriver.h"
#endif

namespace {

constexpr ombrel::ProgramDescription kScenarioRunner{
    "ombrel-scenario", "[--window] [--] DATAFILE [SCRIPT]",
    "Loads the Ombrel program on DATAFILE and runs SCRIPT, or standard input, as a user would\n"
    "drive the window: one command a line (pick, type, paste, clear, edit, option, click, dump,\n"
    "expect, explain and plan). The manual page ombrel-scenario(1) describes them.\n"
    "\n"
    "      --window   run the script through the real window, on Qt's offscreen platform\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "      --         end of the options: the next argument is DATAFILE, whatever its name\n"
    "\n"
    "Exit status: 0 when every expect held, 1 when one did not, 2 for a script error, wrong\n"
    "arguments or a data file that cannot be read.\n"};

// Binds the shared usage error to this tool's description and standard error; main returns the
// result as its exit status.
int usageError(std::string_view problem) {
    return ombrel::usageError(kScenarioRunner, problem, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    // The same bytes out on every system, and the script's bytes in as they are.
    ombrel::useBinaryStandardStreams();
    const std::vector<std::string> given = ombrel::commandLineArguments(argc, argv);
    // These views, and the operands taken from them, point into the strings of given, which must
    // outlive them.
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    // A status here ends the run before any operand is looked at, so --help needs no DATAFILE.
    if (const auto status = ombrel::answerHelpOrVersion(arguments, kScenarioRunner, std::cout)) {
        return *status;
    }
    bool window = false;
    std::vector<std::string_view> operands;
    // Turns false at the first "--". From then on each argument is an operand, so "-- --window"
    // names a data file called "--window".
    bool options = true;
    for (const std::string_view argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--window") {
            // Accepted in every build, before or after the operands; a build without the window
            // turns it down further on with a message that says why.
            window = true;
        } else if (options && argument.starts_with('-') && argument != "-") {
            // A lone "-" does not come here and counts as an operand.
            return usageError("unrecognized option '" + std::string(argument) + "'");
        } else if (operands.size() == 2) {
            return usageError("extra operand '" + std::string(argument) + "'");
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.empty()) {
        return usageError("a data file is missing");
    }
#ifndef OMBREL_SCENARIO_WINDOW
    if (window) {
        return usageError("built without the window, so without --window");
    }
#endif
    const std::filesystem::path dataFile = ombrel::pathFromArgument(std::string(operands[0]));
    // The choice between the two drivers is made once here, for standard input and a script file
    // alike.
    const auto run = [&](std::istream& script) {
#ifdef OMBREL_SCENARIO_WINDOW
        if (window) {
            return ombrel::runScenarioInWindow(dataFile, script, std::cout, std::cerr);
        }
#endif
        return ombrel::runScenario(dataFile, script, std::cout, std::cerr);
    };
    if (operands.size() == 1) {
        return run(std::cin);
    }
    // Binary mode brings the bytes in unchanged on every system; the runner itself drops a
    // carriage return at a line's end.
    std::ifstream script{ombrel::pathFromArgument(std::string(operands[1])), std::ios::binary};
    if (!script) {
        // The script is opened before the data file is loaded, so a wrong script name fails
        // without any scenario output.
        std::cerr << operands[1] << ": cannot open the script\n";
        return ombrel::kScenarioError;
    }
    return run(script);
}
