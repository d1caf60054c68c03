/*
 * Packs a record's name and texts into one string and keeps the records in a vector; rowCount_ is
 * counted apart, since it also covers empty rows that are not stored. A default table has zero
 * rows, so reset() must come before appendRecord(). Growth is worked out by canAppendRecord()
 * beforehand, so a refused record leaves the table unchanged.
 */
#include "gamedata/GameTable.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace ombrel {

GameRow::GameRow(std::string_view name, int16_t maxScore, int16_t yearPoints,
                 const std::array<TextPieces, kTexts>& texts)
    : maxScore_(maxScore), yearPoints_(yearPoints) {
    if (name.size() > kMaxNameLength) {
        throw std::length_error("a game name has at most " + std::to_string(kMaxNameLength) +
                                " bytes");
    }
    nameLength_ = static_cast<std::uint8_t>(name.size());

    std::size_t total = name.size();
    for (const TextPieces& pieces : texts) {
        total += pieces.first.size() + pieces.second.size();
    }
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the texts of a game row exceed 32-bit offsets");
    }
    // One allocation for the name and all ten texts.
    texts_.resize_and_overwrite(total, [&](char* out, std::size_t) {
        // The pieces are copied back to back, with end as the write position: for the name
        // "VRAL07" and a first text "First", ends_[0] is 11 and text(0) starts at 6.
        std::size_t end = name.copy(out, name.size());
        for (std::size_t i = 0; i < kTexts; ++i) {
            end += texts[i].first.copy(out + end, texts[i].first.size());
            end += texts[i].second.copy(out + end, texts[i].second.size());
            ends_[i] = static_cast<std::uint32_t>(end);
        }
        return end;
    });
}

void GameTable::reset() {
    records_.clear();
    rowCount_ = kInitialRows;
}

void GameTable::reserveRecords(int records) {
    records_.reserve(static_cast<std::size_t>(std::clamp(records, 0, kMaxRecords)));
}

void GameTable::appendRecord(GameRow row) {
    if (!canAppendRecord()) {
        throw std::out_of_range("record " + std::to_string(gameCount()) + " has no row");
    }
    if (row.GameName().empty()) {
        throw std::invalid_argument("a record's row has a name");
    }
    records_.push_back(std::move(row));
    const int recordsRead = gameCount();
    // The last row must stay empty: the 31st record fills the initial 31 rows, so the count
    // becomes 36, and the next growth comes with the 36th record.
    if (recordsRead > rowCount_ - 1) {
        rowCount_ = recordsRead + kRowsAddedPastRecords;
    }
}

bool GameTable::canAppendRecord() const {
    const int recordIndex = gameCount();
    if (recordIndex >= rowCount_) {
        return false;
    }
    const int recordsRead = recordIndex + 1;
    const bool grows = recordsRead > rowCount_ - 1;
    // Must match the growth in appendRecord(). Row counts run 31, 36, 41 up to 32,766; the
    // 32,766th record would put the last index at 32,770, past 32,767.
    const int lastRowIndex = grows ? recordsRead + kRowsAddedPastRecords - 1 : rowCount_ - 1;
    return lastRowIndex <= std::numeric_limits<int16_t>::max();
}

const GameRow& GameTable::row(int index) const {
    if (index < 0 || index >= rowCount_) {
        throw std::out_of_range("the game table has no row " + std::to_string(index));
    }
    if (index < gameCount()) {
        return records_[static_cast<std::size_t>(index)];
    }
    static const GameRow kEmptyRow;
    return kEmptyRow;
}

}  // namespace ombrel
