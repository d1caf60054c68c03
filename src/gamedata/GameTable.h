#pragma once
// The competition games read from the game data file, one row per record.
//
// The table starts with 31 empty rows and grows five rows past the records read whenever they
// fill it, so at least one empty row always follows the last game: the games are exactly the
// rows before the first empty `GameName`. Only the rows that hold a record take memory; the
// empty rows after them are all the same empty row. The texts of all rows lie in a few large
// blocks, so that a table of 32,000 games costs a few allocations, not one or more per game.
// Texts are kept as the file's bytes; see TextEncoding.h for how they are shown.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// One row of the table: its name, its ten texts and its two numbers. The name and texts lie in
// storage that the table owns, found by their offsets: the name and the reference dates as the
// table wrote them, the four descriptive texts in the stretch of the game line that holds them,
// copied whole. An empty row has an empty name, empty texts and zero numbers. A row is valid
// while its table lives.
class GameRow {
  public:
    // "VRAL" or "VRAX" and two characters of up to four bytes each.
    static constexpr std::size_t kMaxNameLength = 12;
    // GameText4 to GameText7, then the six reference dates.
    static constexpr std::size_t kTexts = 10;

    GameRow() = default;

    std::string_view GameName() const { return {data_, nameLength_}; }
    int16_t GameMaxScore() const { return maxScore_; }
    int16_t GameYearPoints() const { return yearPoints_; }
    std::string_view GameText4() const { return text(0); }
    std::string_view GameText5() const { return text(1); }
    std::string_view GameText6() const { return text(2); }
    std::string_view GameText7() const { return text(3); }
    // Reference dates of the six victory conditions, each a year with " AD" appended.
    std::string_view GameConquestDate() const { return text(4); }
    std::string_view Game20KDate() const { return text(5); }
    std::string_view Game100KDate() const { return text(6); }
    std::string_view GameDiplomaticDate() const { return text(7); }
    std::string_view GameDominationDate() const { return text(8); }
    std::string_view GameSpaceDate() const { return text(9); }

  private:
    friend class GameTable;

    std::string_view text(std::size_t index) const {
        if (index < textBegins_.size()) {
            return {data_ + textBegins_[index],
                    static_cast<std::size_t>(textEnds_[index] - textBegins_[index])};
        }
        const std::size_t year = index - textBegins_.size();
        const std::uint32_t begin = year == 0 ? yearsBegin_ : yearEnds_[year - 1];
        return {data_ + begin, yearEnds_[year] - begin};
    }

    // After data_: the name, the stretch of the game line with the four texts (which lies within
    // a line, so 16-bit offsets reach it), then the six dates one after the other.
    const char* data_ = nullptr;
    std::array<std::uint16_t, 4> textBegins_{};
    std::array<std::uint16_t, 4> textEnds_{};
    std::uint16_t yearsBegin_ = 0;
    std::array<std::uint32_t, 6> yearEnds_{};
    std::uint8_t nameLength_ = 0;
    int16_t maxScore_ = 0;
    int16_t yearPoints_ = 0;  // points per year before 2050 of a final score over a base score
};

class GameTable {
  public:
    static constexpr int kInitialRows = 31;
    static constexpr int kRowsAddedPastRecords = 5;
    // The most records a 16-bit row index can count, with the five empty rows after them.
    static constexpr int kMaxRecords = 32765;

    GameTable() = default;  // no rows, as before anything is loaded
    // The rows point into the table's storage, which moves with the table and is never copied.
    GameTable(GameTable&&) noexcept = default;
    GameTable& operator=(GameTable&&) noexcept = default;
    GameTable(const GameTable&) = delete;
    GameTable& operator=(const GameTable&) = delete;

    // Drops all content and leaves 31 empty rows.
    void reset();

    // Makes room for `records` records of `textBytes` bytes of name and texts in all, so that
    // storing them allocates nothing more. Only a hint: the table grows as records come anyway,
    // and never past 32,765 records.
    void reserveRecords(int records, std::size_t textBytes = 0);

    // Stores the next record in the first empty row, and grows the table to the records read
    // plus five rows when the record fills its last row. `texts` are GameText4 to GameText7,
    // each lying within `textsLine`, the stretch of the game line that holds them all, which the
    // row keeps whole; `years` are the six reference years, which the row keeps with " AD"
    // appended. Throws std::out_of_range when canAppendRecord() is false, std::invalid_argument
    // for an empty name or a text outside `textsLine`, and std::length_error when the name is
    // longer than GameRow::kMaxNameLength bytes, `textsLine` longer than 65,500 bytes (a line
    // holds at most 32,766) or the texts together longer than 32-bit offsets reach. (A text without
    // its opening quote starts at the line's start, so the texts can overlap in the line.)
    void appendRecord(std::string_view name, int16_t maxScore, int16_t yearPoints,
                      std::string_view textsLine, const std::array<std::string_view, 4>& texts,
                      const std::array<std::string_view, 6>& years);

    // Whether one more record can be stored without the row index leaving 16 bits.
    bool canAppendRecord() const {
        const int recordIndex = gameCount();
        if (recordIndex >= rowCount_) {
            return false;
        }
        const int recordsRead = recordIndex + 1;
        const bool grows = recordsRead > rowCount_ - 1;
        const int lastRowIndex = grows ? recordsRead + kRowsAddedPastRecords - 1 : rowCount_ - 1;
        return lastRowIndex <= std::numeric_limits<int16_t>::max();
    }

    int rowCount() const { return rowCount_; }
    // Throws std::out_of_range for an index outside 0 to rowCount() - 1.
    const GameRow& row(int index) const;

    // The rows before the first empty name: the records read.
    int gameCount() const { return static_cast<int>(records_.size()); }

  private:
    // Room for `bytes` more bytes of texts, in the current block or a new one.
    char* textRoom(std::size_t bytes) {
        if (bytes > textRoomLeft_) {
            newTextBlock(bytes);
        }
        char* room = textFree_;
        textFree_ += bytes;
        textRoomLeft_ -= bytes;
        return room;
    }
    // Starts a block of at least `bytes` bytes.
    void newTextBlock(std::size_t bytes);

    std::vector<GameRow> records_;
    // The rows' names and texts, in blocks that never move once allocated.
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    char* textFree_ = nullptr;
    std::size_t textRoomLeft_ = 0;
    std::size_t nextBlockSize_ = 0;
    int rowCount_ = 0;
};

}  // namespace ombrel
