#include "gamedata/GameTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace ombrel {

namespace {

// A block of texts holds the texts of about 600 games of the usual size; a game whose texts are
// larger gets a block of its own size.
constexpr std::size_t kTextBlockSize = 64 * 1024;

// Copies `piece` to `out`. Most pieces are a few bytes (a year, " AD", a short text): two copies
// of a fixed size that overlap cover them without a call to the library's copy.
[[gnu::always_inline]] inline void copyPiece(char* out, std::string_view piece) {
    const char* in = piece.data();
    const std::size_t n = piece.size();
    // Years and the usual names first: four to seven bytes.
    if (n - 4 < 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else if (n >= 16) {
        std::memcpy(out, in, n);
    } else if (n >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 2) {
        std::memcpy(out, in, 2);
        std::memcpy(out + n - 2, in + n - 2, 2);
    } else if (n == 1) {
        *out = *in;
    }
}

}  // namespace

void GameTable::reset() {
    records_.clear();
    textBlocks_.clear();
    textFree_ = nullptr;
    textRoomLeft_ = 0;
    nextBlockSize_ = kTextBlockSize;
    rowCount_ = kInitialRows;
}

void GameTable::reserveRecords(int records, std::size_t textBytes) {
    records_.reserve(static_cast<std::size_t>(std::clamp(records, 0, kMaxRecords)));
    // The next block takes all the texts expected.
    if (textBytes > textRoomLeft_) {
        nextBlockSize_ = textBytes;
    }
}

void GameTable::newTextBlock(std::size_t bytes) {
    const std::size_t size = std::max(bytes, std::exchange(nextBlockSize_, kTextBlockSize));
    textBlocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    textFree_ = textBlocks_.back().get();
    textRoomLeft_ = size;
}

void GameTable::appendRecord(std::string_view name, int16_t maxScore, int16_t yearPoints,
                             std::string_view textsLine,
                             const std::array<std::string_view, 4>& texts,
                             const std::array<std::string_view, 6>& years) {
    if (!canAppendRecord()) {
        throw std::out_of_range("record " + std::to_string(gameCount()) + " has no row");
    }
    if (name.empty()) {
        throw std::invalid_argument("a record's row has a name");
    }
    if (name.size() > GameRow::kMaxNameLength) {
        throw std::length_error("a game name has at most " +
                                std::to_string(GameRow::kMaxNameLength) + " bytes");
    }
    const auto within = [textsLine](std::string_view text) {
        return std::less_equal<>()(textsLine.data(), text.data()) &&
               std::less_equal<>()(text.data() + text.size(), textsLine.data() + textsLine.size());
    };
    if (!std::ranges::all_of(texts, within)) {
        throw std::invalid_argument("a game text lies outside the line given for the texts");
    }
    if (textsLine.size() > 65500) {
        throw std::length_error("the texts of a game line exceed 16-bit offsets");
    }
    constexpr std::string_view kEra = " AD";
    std::size_t total = name.size() + textsLine.size();
    // The loops over the texts and years are unrolled: each step is a few instructions.
#pragma GCC unroll 6
    for (const std::string_view year : years) {
        total += year.size() + kEra.size();
    }
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the texts of a game row exceed 32-bit offsets");
    }
    char* out = textRoom(total);
    GameRow& row = records_.emplace_back();
    row.data_ = out;
    row.nameLength_ = static_cast<std::uint8_t>(name.size());
    row.maxScore_ = maxScore;
    row.yearPoints_ = yearPoints;
    copyPiece(out, name);
    const std::size_t lineAt = name.size();
    copyPiece(out + lineAt, textsLine);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto begin = lineAt + static_cast<std::size_t>(texts[i].data() - textsLine.data());
        row.textBegins_[i] = static_cast<std::uint16_t>(begin);
        row.textEnds_[i] = static_cast<std::uint16_t>(begin + texts[i].size());
    }
    std::size_t end = lineAt + textsLine.size();
    row.yearsBegin_ = static_cast<std::uint16_t>(end);
#pragma GCC unroll 6
    for (std::size_t i = 0; i < years.size(); ++i) {
        copyPiece(out + end, years[i]);
        end += years[i].size();
        std::memcpy(out + end, kEra.data(), kEra.size());
        end += kEra.size();
        row.yearEnds_[i] = static_cast<std::uint32_t>(end);
    }
    const int recordsRead = gameCount();
    if (recordsRead > rowCount_ - 1) {
        rowCount_ = recordsRead + kRowsAddedPastRecords;
    }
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
