/*
 * Builds the sentences that explain why a value is beyond a limit. limitText gives them their
 * common shape, and the functions ending in Why supply its reason clause, taking the figures from
 * the integer types and constants so that the text follows the code's real bounds.
 * deductionBeyondLimit goes further: it tests a deduction, and when it does not fit, searches the
 * calendar for a current turn that would.
 */
#include "estimate/LimitText.h"

#include <limits>

#include "calendar/TurnCalendar.h"
#include "estimate/VictoryEstimate.h"

namespace ombrel {

namespace {

// The largest or the smallest value a whole number of that width holds.
template <typename Int>
std::string bound(bool above) {
    // Both branches are widened to 64 bits so that one to_string call serves any width passed in.
    return std::to_string(above ? int64_t{std::numeric_limits<Int>::max()}
                                : int64_t{std::numeric_limits<Int>::min()});
}

bool fitsInt16(int64_t value) {
    return value >= std::numeric_limits<int16_t>::min() &&
           value <= std::numeric_limits<int16_t>::max();
}

}  // namespace

std::string limitText(std::string_view subject, bool above, int64_t limit, std::string_view why,
                      std::string_view change) {
    std::string text = std::string(subject) + (above ? " must be at most " : " must be at least ") +
                       std::to_string(limit) + ", because " + std::string(why);
    // An empty change ends the sentence after the reason, which lets a caller append its own
    // advice.
    if (!change.empty()) {
        text += ": " + std::string(change);
    }
    return text;
}

std::string shareLimitWhy(bool above) {
    return "the share term takes " + std::to_string(kShareScale) +
           " times it, which must not pass " + bound<int32_t>(above);
}

std::string historyLimitWhy(bool above) {
    return std::string("the history holds scores ") + (above ? "up to " : "down to ") +
           bound<int16_t>(above);
}

std::string historyStepLimitWhy(bool above) {
    return std::string("the growth trend takes changes ") + (above ? "up to " : "down to ") +
           bound<int16_t>(above);
}

std::string deductionLimitWhy(bool above) {
    // A negative deduction adds points, so the lower bound is shown without its minus sign: -32768
    // reads as 32768.
    return above ? "Calculate deducts at most " + bound<int16_t>(true) + " points"
                 : "Calculate adds at most " + bound<int16_t>(false).substr(1) + " points";
}

std::string maxScoreLimitWhy(bool above) {
    return std::string("it is read as a whole number ") + (above ? "up to " : "down to ") +
           bound<int32_t>(above);
}

std::optional<std::string> deductionBeyondLimit(int yearPoints, int yearsLeft) {
    // Widened before multiplying, so the product is exact when it is tested and quoted in the
    // message.
    const int64_t deduction = int64_t{yearPoints} * yearsLeft;
    if (fitsInt16(deduction)) {
        return std::nullopt;
    }
    // A product that does not fit cannot be 0, so its sign alone tells which bound was passed.
    const bool above = deduction > 0;
    std::string text = limitText(
        "the deduction, " + std::to_string(yearPoints) + " points for each of the " +
            std::to_string(yearsLeft) + " years to " + std::to_string(kLastYear) + ", " +
            std::to_string(deduction) + " points,",
        above, above ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min(),
        deductionLimitWhy(above));
    // The year 2050 itself deducts nothing, so some turn always fits.
    for (int turn = 0; turn <= kLastTurn; ++turn) {
        const int16_t year = signedYearOfTurn(turn);
        // Years left shrink as turns advance, so the first turn that fits is the earliest and all
        // later ones fit too. At 10 points a year, 1250 BC gives 33000, too many, and the next
        // turn, 1225 BC, gives 32750, which fits.
        if (fitsInt16(int64_t{yearPoints} * (kLastYear - year))) {
            return text + ": pick a current turn from " + dateTextOfSignedYear(year) +
                   " on, or choose Base";
        }
    }
    return text + ": choose Base";
}

}  // namespace ombrel
