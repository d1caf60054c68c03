/*
 * Converts among turn index, date text and signed year, with one segment table as the source of
 * all years. Turn to year is a linear formula, and buildTurnDates runs it over the whole calendar
 * to make the texts. The way back from text is either an exact list lookup, a strict parse, or a
 * loose parse whose year nearestTurnOfSignedYear can then snap to a turn by scanning the calendar.
 */
#include "calendar/TurnCalendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace ombrel {

namespace {

// Within a segment the year rises by `step` per turn: year = step * turn + offset.
struct Segment {
    int firstTurn;
    int lastTurn;
    int step;
    int offset;
};

// The ranges must stay contiguous and the years rising across each join: turn 25 gives 50 * 25 -
// 4000 = -2750 and turn 26 gives 40 * 26 - 3750 = -2710. Turn 127 is -10 and turn 128 is 10, so
// year 0 never comes up.
constexpr std::array<Segment, 9> kSegments{{
    {0, 25, 50, -4000},
    {26, 50, 40, -3750},
    {51, 90, 25, -3000},
    {91, 127, 20, -2550},
    {128, 140, 20, -2550},
    {141, 240, 10, -1150},
    {241, 340, 5, 50},
    {341, 440, 2, 1070},
    {441, 540, 1, 1510},
}};

}  // namespace

int16_t signedYearOfTurn(int turn) {
    for (const Segment& segment : kSegments) {
        if (turn >= segment.firstTurn && turn <= segment.lastTurn) {
            // Every year of the calendar lies between -4000 and 2050.
            return static_cast<int16_t>(segment.step * turn + segment.offset);
        }
    }
    throw std::out_of_range("turn " + std::to_string(turn) + " is not a turn of the calendar");
}

std::string dateTextOfSignedYear(int16_t signedYear) {
    if (signedYear < 0) {
        return std::to_string(-static_cast<int>(signedYear)) + " BC";
    }
    return std::to_string(signedYear) + " AD";
}

std::vector<std::string> buildTurnDates() {
    std::vector<std::string> dates;
    dates.reserve(kTurnCount);
    for (int turn = 0; turn <= kLastTurn; ++turn) {
        dates.push_back(dateTextOfSignedYear(signedYearOfTurn(turn)));
    }
    return dates;
}

std::optional<int16_t> turnOfDateText(std::span<const std::string> turnDates,
                                      std::string_view text) {
    // The position found is returned as the turn, so the list must be in turn order; the cap
    // ignores entries past the last turn.
    for (std::size_t turn = 0; turn < turnDates.size() && turn <= kLastTurn; ++turn) {
        if (turnDates[turn] == text) {
            return static_cast<int16_t>(turn);
        }
    }
    return std::nullopt;
}

std::optional<int16_t> signedYearOfDateText(std::string_view text) {
    if (text.size() < 4) {
        return std::nullopt;
    }
    // Drops the space and era mark: "1776 AD" leaves "1776". The whole prefix must parse, and a
    // minus sign is refused because the era mark alone carries the sign.
    const std::string_view digits = text.substr(0, text.size() - 3);
    int16_t year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc{} || end != digits.data() + digits.size() || year < 0) {
        return std::nullopt;
    }
    if (text.ends_with("BC")) {
        year = static_cast<int16_t>(-year);
    }
    return year;
}

std::optional<int32_t> signedYearOfLooseDate(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t first =
        static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isDigit) - text.begin());
    if (first == text.size()) {
        return std::nullopt;
    }
    constexpr int32_t kLargest = 99999;
    int32_t year = 0;
    for (std::size_t i = first; i < text.size() && isDigit(text[i]); ++i) {
        // Capping at every digit keeps the product small, at most 999999, so a digit run of any
        // length cannot overflow.
        year = std::min(kLargest, year * 10 + (text[i] - '0'));
    }
    bool beforeTheEra = first > 0 && text[first - 1] == '-';
    // "BC" or "B.C." anywhere, in any case.
    std::string letters;
    for (const char c : text) {
        if (c != '.' && c != ' ') {
            letters += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    beforeTheEra = beforeTheEra || letters.find("bc") != std::string::npos;
    return beforeTheEra ? -year : year;
}

int16_t nearestTurnOfSignedYear(int32_t signedYear) {
    int16_t nearest = 0;
    int32_t nearestDistance = std::numeric_limits<int32_t>::max();
    for (int turn = 0; turn <= kLastTurn; ++turn) {
        const int32_t distance = std::abs(signedYearOfTurn(turn) - signedYear);
        // The strict comparison keeps the earlier turn on a tie: year 0 is 10 away from both turn
        // 127 and turn 128, and gives 127.
        if (distance < nearestDistance) {
            nearest = static_cast<int16_t>(turn);
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace ombrel
