#pragma once
// The competition games read from the game data file, one row per record.
//
// The table starts with 31 empty rows and grows five rows past the records read whenever they
// fill it, so at least one empty row always follows the last game: the games are exactly the
// rows before the first empty `GameName`. Texts are kept as the file's bytes; see
// TextEncoding.h for how they are shown.

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

struct GameRow {
    std::string GameName;  // "VRAL07"; empty in a row that holds no record
    int16_t GameMaxScore = 0;
    int16_t GameYearPoints = 0;  // points per year before 2050 of a final score over a base score
    std::string GameText4;
    std::string GameText5;
    std::string GameText6;
    std::string GameText7;
    // Reference dates of the six victory conditions, each a year with " AD" appended.
    std::string GameConquestDate;
    std::string Game20KDate;
    std::string Game100KDate;
    std::string GameDiplomaticDate;
    std::string GameDominationDate;
    std::string GameSpaceDate;
};

class GameTable {
  public:
    static constexpr int kInitialRows = 31;
    static constexpr int kRowsAddedPastRecords = 5;

    GameTable() = default;  // no rows, as before anything is loaded

    // Drops all content and leaves 31 empty rows.
    void reset();

    // Stores record number `recordIndex` (0-based, the records so far being 0 to recordIndex - 1)
    // and grows the table to recordIndex + 6 rows when the record fills its last row.
    void storeRecord(int recordIndex, GameRow row);

    // Whether record `recordIndex` can be stored without the row index leaving 16 bits.
    bool canStoreRecord(int recordIndex) const;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const GameRow& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    // The rows before the first empty name.
    int gameCount() const;

  private:
    std::vector<GameRow> rows_;
};

}  // namespace ombrel
