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

}  // namespace ombrel
