#pragma once
// The game's fixed calendar: 541 turns from "4000 BC" (turn 0) to "2050 AD" (turn 540).
//
// A turn is handled in three forms: its index (also its position in every date list of the
// window), its date text ("1776 AD") and its signed year (negative before the era, no year 0).
// This file maps between them. It holds no state: the table of date texts that the program
// shows lives in the module object (`Code::TurnDates`), which fills it from `buildTurnDates`.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

inline constexpr int kTurnCount = 541;
inline constexpr int kLastTurn = kTurnCount - 1;

// Signed year of turn `turn` (0 to 540) by the nine segments of the calendar.
int16_t signedYearOfTurn(int turn);

// "4000 BC", "10 AD": the absolute year, a space and the era mark.
std::string dateTextOfSignedYear(int16_t signedYear);

// The 541 date texts, entry t being turn t.
std::vector<std::string> buildTurnDates();

// Index of the entry that equals `text` character for character, or nothing.
std::optional<int16_t> turnOfDateText(std::span<const std::string> turnDates,
                                      std::string_view text);

// The characters before the last three read as a decimal integer, negated when the text ends
// in "BC". Nothing when that prefix is not a whole number within 16 bits.
std::optional<int16_t> signedYearOfDateText(std::string_view text);

// The year a person most likely meant by a date typed loosely ("1850", "500 bc", "-500",
// "1850AD"): the first run of digits, before the era when the text says BC (or the digits
// follow a minus sign), else after it. Nothing when the text holds no digit. Years beyond the
// calendar are kept as far as they go (up to 99999 either way).
std::optional<int32_t> signedYearOfLooseDate(std::string_view text);

// The turn whose year lies nearest to `signedYear`; of two as near, the earlier.
int16_t nearestTurnOfSignedYear(int32_t signedYear);

}  // namespace ombrel
