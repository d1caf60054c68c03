#pragma once
// Reads the game data file into a game table, or says precisely why it cannot.
//
// A file is a sequence of records of two lines: a game line
//     "07" :9500, :10, "First" "Second" "Third" "Fourth"
// and a date line
//     [1500, 1620, 1810, 1700, 1550, 1750]
// Fields are found by searching for their delimiters, so words or spaces around them are
// skipped. Lines may end in LF or CRLF and hold at most 32,766 characters. The file is read
// once from start to end in pieces, in memory bounded by that limit plus what the table keeps.
// Any problem gives an error that names the file, the line and what is wrong; no partial table
// is ever returned.

#include <expected>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "gamedata/GameTable.h"

namespace ombrel {

struct GameDataError {
    // Ready to show: valid UTF-8 without control characters, the file's own bytes decoded
    // (TextEncoding.h). "VRAL.dat, line 7: the maximum score "9x00" is not a number from ..."
    std::string message;
};

inline constexpr int kMaxLineLength = 32766;

// Parses the records of `in`; `fileName` is how the errors name the file.
std::expected<GameTable, GameDataError> parseGameData(std::istream& in, std::string_view fileName);

// Opens the file at `path` and parses it. Anything but a regular file (a folder, a FIFO, a
// device, a socket) is refused without being read.
std::expected<GameTable, GameDataError> readGameDataFile(const std::filesystem::path& path);

// The error for a file whose table did not fit in memory.
GameDataError tooLargeToLoad(std::string_view fileName);

}  // namespace ombrel
