// ombrel-scenario DATAFILE [SCRIPT]: runs a scenario script (from the file, or standard input)
// against the headless program loaded on DATAFILE. See ScenarioRunner.h for the commands.

#include <fstream>
#include <iostream>

#include "ScenarioRunner.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: ombrel-scenario DATAFILE [SCRIPT]\n";
        return ombrel::kScenarioError;
    }
    if (argc == 2) {
        return ombrel::runScenario(argv[1], std::cin, std::cout, std::cerr);
    }
    std::ifstream script(argv[2], std::ios::binary);
    if (!script) {
        std::cerr << argv[2] << ": cannot open the script\n";
        return ombrel::kScenarioError;
    }
    return ombrel::runScenario(argv[1], script, std::cout, std::cerr);
}
