#pragma once
// The module Code: the values that live for the whole run (the turn dates, the game table,
// the chosen game and the current year) and the procedures that bring them into the window.
//
// Each procedure is a thin shell: it reads controls, calls a pure function of the core
// (calendar, game data, estimate) and writes controls. The procedures take no arguments, as
// the handlers call them; only loading the data file can fail, and it says why.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameDataReader.h"
#include "gamedata/GameTable.h"
#include "ui/WindowModel.h"

namespace ombrel {

class Code {
  public:
    Code(WindowModel& window, std::filesystem::path gameDataFile)
        : window_(window), gameDataFile_(std::move(gameDataFile)) {}
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;

    std::vector<std::string> TurnDates;  // empty until InitTurnDates
    GameTable games;                     // no rows until LoadGameData
    int16_t CurGame = 0;                 // the row of the game chosen in ddGame, -1 for none
    int16_t CurYear = 0;                 // the signed year of the turn chosen in ddTurn

    // Replaces the game table by the records of the game data file. On an error the table is
    // left empty (no rows) and nothing else changes.
    std::expected<void, GameDataError> LoadGameData();
    // The same with the file already read (readGameDataFile(gameDataFile())), as a view that
    // reads it while it starts does.
    std::expected<void, GameDataError> LoadGameData(std::expected<GameTable, GameDataError> read);

    // Fills TurnDates with the 541 date texts.
    void InitTurnDates();

    // Lists the games in ddGame and selects the last one, which runs the game handler.
    void FillGameList();

    // Shows the game CurGame: its reference dates, its maximum score, and the override and
    // finish lists moved to the reference dates. Does nothing when CurGame names no game.
    void ShowGameTargets();

    // Writes the growth trend of the score history into lblGrowth, or leaves it as it is when
    // box 0 is empty. Expects history boxes that the Calculate handler has checked. (The
    // Calculate handler writes the same caption from its own calculation, which has already
    // worked the trend out, so that one click reads the history once.)
    void CalcGrowthTrend();

    // The row of CurGame when it names a game. Constant time: the table keeps its game count.
    const GameRow* currentGame() const;

    // The game data file that LoadGameData reads.
    const std::filesystem::path& gameDataFile() const { return gameDataFile_; }

  private:
    WindowModel& window_;
    std::filesystem::path gameDataFile_;
};

}  // namespace ombrel
