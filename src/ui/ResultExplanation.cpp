/*
 * Turns the parts a calculation kept into sentences that show its arithmetic. estimateExplanation
 * follows one row from the projected score through the share term, the finish factor and the
 * finish curve to the estimate, while baseScoreExplanation and growthExplanation tell where the
 * projection's two inputs came from. The helpers fix how numbers are written, and estimateSum
 * picks the decimals of the last line so that its written sum agrees with the estimate shown. The
 * inputs and results passed together must belong to the same calculation, because the lines mix
 * values from both.
 */
#include "ui/ResultExplanation.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "estimate/NumberText.h"

namespace ombrel {

namespace {

// `decimals` decimals; never a minus sign before zeros alone ("-0.00").
std::string fixedDecimals(double value, int decimals) {
    // The longest finite double has 309 digits before the point, so with a sign, the point and the
    // 17 decimals estimateSum goes up to it still fits in 512 characters.
    std::array<char, 512> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
    std::string text(buffer.data(), written.ptr);
    // -0.004 with two decimals comes out as "-0.00" and loses its sign; "-0.01" holds another
    // digit and keeps it.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

// Two decimals, as the parts of an estimate are read.
std::string twoDecimals(double value) {
    return fixedDecimals(value, 2);
}

// A number written with `decimals` decimals as a whole count of its last place (-0.01 with two
// decimals is -1); nothing where that count does not fit 64 bits.
std::optional<int64_t> countOfLastPlace(const std::string& fixed) {
    std::string digits;
    for (const char c : fixed) {
        if (c != '.') {
            digits += c;
        }
    }
    int64_t count = 0;
    // Dropping the point turns "1.2000" into 12000, and from_chars takes a leading minus and
    // leading zeros as they are. The whole text must be used up, so a value written as "inf" or
    // "nan" gives nothing instead of a count.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return count;
}

// The count of a last place written back with `decimals` decimals, as fixedDecimals writes.
std::string writtenWithDecimals(int64_t count, int decimals) {
    const bool negative = count < 0;
    // The sign comes off first so that the padding zeros go between it and the digits. With two
    // decimals, -1 becomes "1", then "001", then "0.01", and last "-0.01".
    std::string digits = std::to_string(count);
    if (negative) {
        digits.erase(0, 1);
    }
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    return (negative ? "-" : "") + digits;
}

// The estimate's sum as the explanation writes it: both terms with as few decimals as it takes,
// two at least, for their written sum to round to the shown estimate as the label rounds it, and
// that sum the exact sum of the written terms, so that the line adds up: 3.4996 is
// "1.2000 + 2.2996 = 3.4996, shown as 3", where "3.50" would read as a slip.
std::string estimateSum(double share, double finishTerm, const std::string& shown) {
    constexpr int kMostDecimals = 17;
    std::string line;
    // The sum is added in whole counts of the last place, so no binary rounding creeps in. For 1.2
    // and 2.2996 shown as 3, two decimals give 1.20 + 2.30 = 3.50 and three give 3.500, which both
    // round to 4; four give 12000 + 22996 = 34996, written 3.4996, and the loop stops.
    for (int decimals = 2; decimals <= kMostDecimals; ++decimals) {
        const std::string shareText = fixedDecimals(share, decimals);
        const std::string finishText = fixedDecimals(finishTerm, decimals);
        const auto shareCount = countOfLastPlace(shareText);
        const auto finishCount = countOfLastPlace(finishText);
        // Each within half the range, so that their sum fits as well.
        constexpr int64_t kHalfRange = std::numeric_limits<int64_t>::max() / 2;
        if (!shareCount || !finishCount || *shareCount < -kHalfRange || *shareCount > kHalfRange ||
            *finishCount < -kHalfRange || *finishCount > kHalfRange) {
            // More decimals only make the counts larger, so trying on is useless, and line keeps
            // the text of the step before. A term of 1000 counts to 10^18 at 15 decimals and no
            // longer fits at 16.
            break;
        }
        const std::string sumText = writtenWithDecimals(*shareCount + *finishCount, decimals);
        line = shareText + " + " + finishText + " = " + sumText;
        const auto sum = parseDecimal(sumText);
        if (sum && formatRoundedWhole(*sum) == shown) {
            break;
        }
    }
    return line + ", shown as " + shown;
}

std::string number(double value) {
    return formatPlainDecimal(value);
}

// Four decimals at most, as a factor is read: 1.18, 1.125, 1.2222.
std::string factorText(double value) {
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 4);
    std::string text(buffer.data(), written.ptr);
    // Zeros go before the point, and the point stops them: 10.0000 becomes "10." and then "10",
    // never "1".
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

std::string dateOf(int turn, std::span<const std::string> turnDates) {
    // A turn past the end of the dates still gets a name: turn 7 with five dates is "turn 7".
    if (turn >= 0 && static_cast<std::size_t>(turn) < turnDates.size()) {
        return turnDates[static_cast<std::size_t>(turn)];
    }
    return "turn " + std::to_string(turn);
}

}  // namespace

std::vector<std::string> estimateExplanation(const CalculationInputs& inputs,
                                             const CalculationResults& results, std::size_t row,
                                             std::span<const std::string> turnDates) {
    const EstimateParts& parts = results.parts.at(row);
    const std::string finishDate = dateOf(parts.finishTurn, turnDates);
    std::vector<std::string> lines;

    std::string projected =
        "Projected score at " + finishDate + ": " + std::to_string(parts.projected) + ", ";
    // The order of the cases matters: a final score is explained as such whatever its passes and
    // increment hold, and an increment of zero is worth a reason only when there were turns to add
    // it on.
    if (inputs.finalMode) {
        projected += "the base score rounded down (a final score is not projected)";
    } else if (parts.passes == 0) {
        projected += "the base score rounded down (no turn to project after the current one)";
    } else if (parts.increment == 0.0) {
        projected += "the base score rounded down, unchanged over " + std::to_string(parts.passes) +
                     " turns at a growth rate of " + number(results.rate);
    } else {
        projected += "the base score rounded down, " + std::to_string(parts.roundedDownBase) +
                     ", plus " + number(parts.increment) + " (" +
                     std::to_string(parts.roundedDownBase) + " x the growth rate " +
                     number(results.rate) + ") on each of " + std::to_string(parts.passes) +
                     " turns, rounded each time";
    }
    lines.push_back(projected);

    lines.push_back("Share term: " + std::to_string(parts.projected) + " x " +
                    std::to_string(kShareScale) + " / " + std::to_string(parts.maxScore) +
                    " (the maximum score) = " + twoDecimals(parts.share));

    const auto turn = [&](std::string_view role, int index) {
        return std::string(role) + " turn " + std::to_string(index) + ", " +
               dateOf(index, turnDates);
    };
    const std::string finish = turn("finish", parts.finishTurn);
    const std::string overridden = turn("override", parts.overrideTurn);
    // Conquest turns the ratio over. With a finish turn of 300 and an override turn of 200 it
    // reads 300 / 200, so it grows with a later finish; the other rows read 200 / 300, which
    // shrinks. The names in brackets below follow the same swap and must change with it.
    const int numerator = parts.conquest ? parts.finishTurn : parts.overrideTurn;
    const int denominator = parts.conquest ? parts.overrideTurn : parts.finishTurn;
    lines.push_back("Finish factor: 1 + " + number(kRatioWeight) + " x " +
                    std::to_string(numerator) + " / " + std::to_string(denominator) + " = " +
                    factorText(parts.factor) + " (" + (parts.conquest ? finish : overridden) +
                    ", over " + (parts.conquest ? overridden : finish) + ")");
    lines.push_back("Finish curve: (1 - sin(" + std::to_string(parts.finishTurn) + " / " +
                    number(kTurnsPerRadian) + " - " + number(kCurveShift) + ")) x " +
                    number(kCurveScale) + " = " + twoDecimals(parts.curve) +
                    " (it falls with a later finish turn)");
    // The product is the kept finish term, not the written numbers multiplied, so its last digits
    // can differ from theirs: a factor of 11/9 and a curve of 900 read 1.2222 x 900.00 = 1100.00,
    // where the written numbers give 1099.98.
    lines.push_back("Finish term: " + factorText(parts.factor) + " x " + twoDecimals(parts.curve) +
                    " = " + twoDecimals(parts.finishTerm));
    lines.push_back("Estimate: " +
                    estimateSum(parts.share, parts.finishTerm, results.estimates.at(row)));
    return lines;
}

std::vector<std::string> baseScoreExplanation(const CalculationInputs& inputs,
                                              const CalculationResults& results) {
    if (!results.base.finalMode) {
        return {"The score " + inputs.score + ", read as a base score"};
    }
    // The score is quoted as the input text and the result as the calculation kept it; nothing is
    // subtracted here. At 4 points a year with 50 years left, the line accounts for 200 points
    // taken off.
    return {"The final score " + inputs.score + " less " + std::to_string(results.base.yearPoints) +
            " points (the game's) x " + std::to_string(results.base.yearsLeft) + " years to " +
            std::to_string(kLastYear) + " = " + results.baseScore};
}

std::vector<std::string> growthExplanation(const CalculationResults& results) {
    if (results.base.finalMode) {
        return {"No growth rate is used: a final score is not projected"};
    }
    const std::string rate = "Growth rate used: " + number(results.rate) + ", ";
    switch (results.rateSource) {
        case RateSource::Override:
            return {rate + "typed over the trend"};
        case RateSource::Trend:
            return {rate + "the trend of the score history"};
        case RateSource::KeptTrend:
            return {rate + "the trend shown before, for box 1 of the history is empty"};
        case RateSource::None:
            // None leaves the switch for the return below it, which also gives the function a
            // result on every path.
            break;
    }
    return {rate + "with no override typed and no trend shown"};
}

}  // namespace ombrel
