// Fuzz target: the data-file reader on arbitrary bytes.
//
// Beyond not crashing, the reader must keep what the rest of the program relies on:
//  - a table read without error holds one record per two lines of the input, each with all its
//    fields, in as many rows as the growth rule gives, and only empty rows after its games; no
//    line of such a file is longer than the limit;
//  - an error is one line, free of raw control characters, that names the file and, when it
//    names a line, a line of the input;
//  - nothing but those two outcomes leaves the reader: no exception.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "gamedata/GameDataReader.h"
#include "gamedata/TextEncoding.h"

namespace {

using ombrel::GameDataError;
using ombrel::GameRow;
using ombrel::GameTable;
using ombrel::fuzz::require;

constexpr std::string_view kFileName = "VRAL.dat";

// The lines as the reader takes them: each ends at a line feed, and a line feed at the very end
// starts no further line. `longest` is the longest line without a carriage return at its end.
struct LineStats {
    int count = 0;
    std::size_t longest = 0;
};

LineStats linesOf(std::string_view bytes) {
    LineStats stats;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++stats.count;
        stats.longest = std::max(stats.longest, line.size());
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return stats;
}

// The rows of a table that holds `records` records: 31 until the records fill them, then five
// more than the records each time the records fill the table again (31, 36, 41, ...).
int rowsFor(int records) {
    if (records < GameTable::kInitialRows) {
        return GameTable::kInitialRows;
    }
    const int past = records - GameTable::kInitialRows + 1;
    return GameTable::kInitialRows + 5 * ((past + 4) / 5);
}

// The only code here that knows how a row keeps its fields: a row that holds a record, and an
// empty row.
void checkRecordRow(const GameRow& row) {
    const std::string_view name = row.GameName();
    const std::size_t characters =
        ombrel::shownCharacterCount(name.substr(std::min<std::size_t>(4, name.size())));
    require((name.starts_with("VRAL") && characters == 2) ||
                (name.starts_with("VRAX") && characters <= 2),
            "a game name is a series tag and up to two characters", name);
    for (const std::string_view text :
         {row.GameText4(), row.GameText5(), row.GameText6(), row.GameText7()}) {
        require(text.find('"') == std::string_view::npos, "a text holds no double quote",
                text);
    }
    const std::string_view dates[] = {row.GameConquestDate(),   row.Game20KDate(),
                                      row.Game100KDate(),       row.GameDiplomaticDate(),
                                      row.GameDominationDate(), row.GameSpaceDate()};
    for (std::size_t i = 0; i < std::size(dates); ++i) {
        const std::string_view date = dates[i];
        require(date.ends_with(" AD"), "a reference date ends in \" AD\"", date);
        const std::string_view year = date.substr(0, date.size() - 3);
        require(!year.starts_with(' ') && !year.ends_with(' '),
                "a reference year is stripped of spaces", date);
        // The first five years end at a comma, the last one at "]".
        const char close = i == 5 ? ']' : ',';
        require(year.find(close) == std::string_view::npos, "a year holds no closing delimiter",
                date);
    }
}

bool isEmptyRow(const GameRow& row) {
    return row.GameName().empty() && row.GameMaxScore() == 0 && row.GameYearPoints() == 0 &&
           row.GameText4().empty() && row.GameText5().empty() && row.GameText6().empty() &&
           row.GameText7().empty() && row.GameConquestDate().empty() &&
           row.Game20KDate().empty() && row.Game100KDate().empty() &&
           row.GameDiplomaticDate().empty() && row.GameDominationDate().empty() &&
           row.GameSpaceDate().empty();
}

void checkTable(const GameTable& table, const LineStats& lines) {
    require(lines.count % 2 == 0, "an accepted file has two lines per record");
    const int records = lines.count / 2;
    require(records > 0, "an accepted file holds a record");
    require(lines.longest <= static_cast<std::size_t>(ombrel::kMaxLineLength),
            "an accepted file has no line beyond the limit");
    require(table.gameCount() == records, "the games are the records");
    if (table.rowCount() != rowsFor(records)) {
        ombrel::fuzz::fail(
            "the rows follow the growth rule",
            "records " + std::to_string(records) + ", rows " + std::to_string(table.rowCount()));
    }
    for (int i = 0; i < table.rowCount(); ++i) {
        if (i < records) {
            checkRecordRow(table.row(i));
        } else {
            require(isEmptyRow(table.row(i)), "rows past the records are empty");
        }
    }
}

void checkError(const GameDataError& error, const LineStats& lines) {
    const std::string& message = error.message;
    require(message.starts_with(kFileName), "an error names the file", message);
    require(std::ranges::none_of(message,
                                 [](char c) {
                                     const auto byte = static_cast<unsigned char>(c);
                                     return byte < 0x20 || byte == 0x7f;
                                 }),
            "an error is one line without raw control characters", message);
    std::string_view rest = std::string_view(message).substr(kFileName.size());
    constexpr std::string_view kLine = ", line ";
    if (rest.starts_with(kLine)) {
        rest.remove_prefix(kLine.size());
        const std::size_t digits = rest.find_first_not_of("0123456789");
        require(digits > 0 && digits != std::string_view::npos && digits <= 9,
                "a line number follows \"line\"", message);
        const int line = std::stoi(std::string(rest.substr(0, digits)));
        require(line >= 1 && line <= lines.count, "an error names a line of the file", message);
        rest.remove_prefix(digits);
    }
    require(rest.starts_with(": ") && rest.size() > 2, "an error says what is wrong", message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LineStats lines = linesOf(bytes);
    std::istringstream in(bytes);
    try {
        const auto table = ombrel::parseGameData(in, kFileName);
        if (table) {
            checkTable(*table, lines);
        } else {
            checkError(table.error(), lines);
        }
    } catch (const std::exception& thrown) {
        ombrel::fuzz::fail("the reader throws", thrown.what());
    }
    return 0;
}
