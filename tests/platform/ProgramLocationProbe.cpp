// Says where it lies and whether the game data file beside it reads: the folder on the first
// line, then "games: N" or the reader's message. The program-location test copies it into
// folders with unusual names and runs it from there, and through a link on POSIX.

#include <iostream>

#include "gamedata/GameDataReader.h"
#include "platform/ProgramLocation.h"
#include "platform/StandardStreams.h"
#include "platform/SystemText.h"

int main() {
    ombrel::useBinaryStandardStreams();
    const auto folder = ombrel::runningProgramFolder();
    std::cout << ombrel::pathText(folder) << '\n';
    const auto table = ombrel::readGameDataFile(folder / "VRAL.dat");
    if (!table) {
        std::cout << table.error().message << '\n';
        return 1;
    }
    std::cout << "games: " << table->gameCount() << '\n';
    return 0;
}
