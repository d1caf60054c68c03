// ombrel-scenario [--window] DATAFILE [SCRIPT]: runs a scenario script (from the file, or
// standard input) against the program loaded on DATAFILE: without a screen, or with --window
// through the real Qt window on the offscreen platform. See ScenarioRunner.h for the commands.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ScenarioRunner.h"
#include "platform/StandardStreams.h"
#include "platform/SystemText.h"
#ifdef OMBREL_SCENARIO_WINDOW
#include "qt/WindowDriver.h"
#endif

int main(int argc, char** argv) {
    // The same bytes out on every system, and the script's bytes in as they are.
    ombrel::useBinaryStandardStreams();
    std::vector<std::string> arguments = ombrel::commandLineArguments(argc, argv);
    const bool window = !arguments.empty() && arguments.front() == "--window";
    if (window) {
        arguments.erase(arguments.begin());
    }
    if (arguments.empty() || arguments.size() > 2) {
        std::cerr << "usage: ombrel-scenario [--window] DATAFILE [SCRIPT]\n";
        return ombrel::kScenarioError;
    }
#ifndef OMBREL_SCENARIO_WINDOW
    if (window) {
        std::cerr << "ombrel-scenario: built without the window, so without --window\n";
        return ombrel::kScenarioError;
    }
#endif
    const std::filesystem::path dataFile = ombrel::pathFromArgument(arguments[0]);
    const auto run = [&](std::istream& script) {
#ifdef OMBREL_SCENARIO_WINDOW
        if (window) {
            return ombrel::runScenarioInWindow(dataFile, script, std::cout, std::cerr);
        }
#endif
        return ombrel::runScenario(dataFile, script, std::cout, std::cerr);
    };
    if (arguments.size() == 1) {
        return run(std::cin);
    }
    std::ifstream script{ombrel::pathFromArgument(arguments[1]), std::ios::binary};
    if (!script) {
        std::cerr << arguments[1] << ": cannot open the script\n";
        return ombrel::kScenarioError;
    }
    return run(script);
}
