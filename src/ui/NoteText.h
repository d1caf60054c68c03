#pragma once
// The words of the window's notes: what it says when it refuses, corrects or leaves out what
// the user gave it. Pure: texts and numbers in, a text out; the handlers decide when to say it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ombrel {

// Why `text` is no number, by the first character that breaks the number form and its place
// ("character 5 of 5 is a space (U+0020)"), or "it holds no digit"; nothing when the text has
// the number form. Invisible characters are named, never shown.
std::optional<std::string> numberFlaw(std::string_view text);

// A text typed into a date list that is no date of the calendar `turnDates`: what the dates
// look like, the nearest one to what was typed, and the date the list keeps (-1: none).
std::string notADateNote(std::string_view typed, std::span<const std::string> turnDates,
                         int16_t keptTurn);

// The finish dates of `conditions` (in row order) that the finish guard found on or before the
// current turn `currentDate`: moved up to it, or, already on it, kept.
std::string finishDatesNote(std::span<const std::string_view> conditions, bool movedUp,
                            std::string_view currentDate);

// A character that the key filter of the number box named `box` ("Score") swallowed: what the
// box takes, and that the character is not taken. A shortcut that types a control character is
// named by its keys (code 22 is Ctrl+V), and the copy, cut and paste shortcuts say how to do
// that in the box instead.
std::string refusedCharacterNote(std::string_view box, bool takesPoint, char32_t character);

// "Calculate" with no score typed, which does nothing.
std::string noScoreNote();

// A turn of the mouse wheel over a list without the focus, which picks nothing.
std::string wheelPassedOnNote();

// The filled history boxes (indexes 0 to 19) that Calculate did not read, because the
// reading had stopped at the empty box `firstEmpty`.
std::string unusedHistoryNote(std::span<const int> unusedBoxes, int firstEmpty);

}  // namespace ombrel
