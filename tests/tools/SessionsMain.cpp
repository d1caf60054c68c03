// random-sessions SEED COUNT GAMES DATAFILE: runs COUNT random sessions for a data file of GAMES
// games without a screen and prints each one's script, exit status, output and diagnostics.
// The same program built for another system must print the same bytes; the tests compare them.

#include <charconv>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "RandomSessions.h"
#include "ScenarioRunner.h"
#include "platform/StandardStreams.h"
#include "platform/SystemText.h"

namespace {

bool readNumber(const std::string& text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    ombrel::useBinaryStandardStreams();
    const std::vector<std::string> arguments = ombrel::commandLineArguments(argc, argv);
    int seed = 0;
    int count = 0;
    int games = 0;
    if (arguments.size() != 4 || !readNumber(arguments[0], seed) ||
        !readNumber(arguments[1], count) || !readNumber(arguments[2], games)) {
        std::cerr << "usage: random-sessions SEED COUNT GAMES DATAFILE\n";
        return 2;
    }
    const auto dataFile = ombrel::pathFromArgument(arguments[3]);
    const auto sessions =
        ombrel::testing::randomSessions(static_cast<unsigned>(seed), count, games);
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        std::istringstream script(sessions[i]);
        std::ostringstream out;
        std::ostringstream err;
        const int status = ombrel::runScenario(dataFile, script, out, err);
        std::cout << "== session " << i << "\n"
                  << sessions[i] << "-- status " << status << "\n"
                  << out.str() << "-- diagnostics\n"
                  << err.str();
    }
    return 0;
}
