#include "estimate/VictoryEstimate.h"

#include "estimate/ConditionEstimate.h"
#include "estimate/NumberText.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace ombrel {

namespace {

struct ConditionLists {
    std::string_view overrideList;
    std::string_view finishList;
    bool conquest;          // the ratio is finish over override, not override over finish
    std::string_view name;  // as a refusal names the condition to the user
};

constexpr std::array<ConditionLists, kVictoryConditions> kConditions = {{
    {"ddConquest", "ddConquestFinish", true, "conquest"},
    {"dd20K", "dd20KFinish", false, "cultural 20K"},
    {"dd100K", "dd100KFinish", false, "cultural 100K"},
    {"ddDiplomatic", "ddDiplomaticFinish", false, "diplomatic"},
    {"ddDomination", "ddDominationFinish", false, "domination"},
    {"ddSpace", "ddSpaceFinish", false, "space race"},
}};

using Fault = std::unexpected<CalculationFault>;

Fault faultAt(std::string_view control, std::string reason) {
    return Fault(CalculationFault{std::string(control), std::move(reason)});
}

template <typename Int>
std::optional<Int> narrowed(int64_t value) {
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

std::expected<std::string, CalculationFault> baseScoreCaption(const CalculationInputs& in,
                                                              BaseScoreParts& parts) {
    parts.finalMode = in.finalMode;
    if (!in.finalMode) {
        return in.score;
    }
    if (!in.yearPoints) {
        return faultAt("ddGame", "a final score needs a chosen game");
    }
    const auto yearsLeft = narrowed<int16_t>(kLastYear - in.curYear);
    if (!yearsLeft) {
        return faultAt("ddTurn", "the years from this turn to 2050 are too many");
    }
    const auto deduction = narrowed<int16_t>(int64_t{*in.yearPoints} * *yearsLeft);
    if (!deduction) {
        return faultAt("ddTurn", "the deduction for the years to 2050 is too large at this turn");
    }
    const auto score = parseDecimal(in.score);
    if (!score) {
        return faultAt("txtScore", "the score must be a number");
    }
    parts.yearPoints = *in.yearPoints;
    parts.yearsLeft = *yearsLeft;
    parts.deduction = *deduction;
    return formatPlainDecimal(*score - *deduction);
}

std::expected<std::pair<double, RateSource>, CalculationFault> growthRate(
    const CalculationInputs& in, const std::string& growthCaption, bool trendWorkedOut) {
    if (!in.overrideGrowth.empty()) {
        const auto rate = parseDecimal(in.overrideGrowth);
        if (!rate) {
            return faultAt("txtOvrGrowth", "the growth override must be a number");
        }
        return std::pair{*rate, RateSource::Override};
    }
    if (growthCaption.empty()) {
        return std::pair{0.0, RateSource::None};
    }
    const auto rate = parseDecimal(growthCaption);
    if (!rate) {
        return faultAt("lblGrowth", "the growth trend shown is not a number");
    }
    return std::pair{*rate, trendWorkedOut ? RateSource::Trend : RateSource::KeptTrend};
}

// Said of the history box at fault, beside which the window shows it.
std::string trendReason(const TrendFault& fault) {
    switch (fault.problem) {
        case TrendProblem::NotANumber:
            return "this score must be a number";
        case TrendProblem::OutOfRange:
            return "this score, or its change from the one before, lies outside -32768 to 32767";
        case TrendProblem::ZeroDivisor:
            return "a score of 0 can only come last: growth from 0 cannot be measured";
        case TrendProblem::NoStep:
            return "a growth trend needs a second score here";
    }
    return "this score cannot be used";
}

// What a refusal says of a value that left the range it must lie in.
std::string_view beyond(double value) {
    return value < 0 ? "too far below 0" : "too large";
}

std::string_view beyond(std::string_view numberText) {
    return beyond(numberText.starts_with('-') ? -1.0 : 1.0);
}

// One condition's estimate at its own finish turn, or the refusal that names what to change.
std::expected<EstimateParts, CalculationFault> conditionEstimate(const ProjectionStart& start,
                                                                 bool rateIsTyped, int32_t maxScore,
                                                                 const ConditionLists& lists,
                                                                 int16_t overrideTurn,
                                                                 int16_t finishTurn) {
    ScoreProjection projection(start);
    if (!projection.advanceTo(finishTurn)) {
        return faultAt(rateIsTyped ? "txtOvrGrowth" : "txtScore",
                       "the score grown to the " + std::string(lists.name) + " finish date is " +
                           std::string(beyond(projection.increment())));
    }
    auto parts = estimateAtFinish(projection, maxScore, lists.conquest, overrideTurn, finishTurn);
    if (parts) {
        return *parts;
    }
    if (parts.error() == EstimateProblem::ShareBeyond32Bits) {
        const bool projectedOnce = projection.passes() > 0;
        const std::string score =
            projectedOnce ? "the score grown to the " + std::string(lists.name) + " finish date"
                          : std::string("the base score");
        return faultAt(projectedOnce && rateIsTyped ? "txtOvrGrowth" : "txtScore",
                       score + " must lie between -" + std::to_string(kLargestProjectedScore) +
                           " and " + std::to_string(kLargestProjectedScore));
    }
    return faultAt(lists.conquest ? lists.overrideList : lists.finishList,
                   lists.conquest ? "the conquest override must not be the first turn, 4000 BC"
                                  : "the finish date must not be the first turn, 4000 BC");
}

}  // namespace

std::string_view victoryConditionName(std::size_t row) {
    return kConditions.at(row).name;
}

std::expected<std::optional<CalculationResults>, CalculationFault> calculate(
    const CalculationInputs& in) {
    if (in.score.empty()) {
        return std::nullopt;
    }
    CalculationResults results;

    auto baseScore = baseScoreCaption(in, results.base);
    if (!baseScore) {
        return Fault(std::move(baseScore.error()));
    }
    results.baseScore = std::move(*baseScore);
    // Read back from the caption, so the numbers are exactly those the user sees.
    const auto base = parseDecimal(results.baseScore);
    if (!base) {
        return faultAt("txtScore", base.error() == NumberError::NotANumber
                                       ? "the score must be a number"
                                       : "the score is " + std::string(beyond(results.baseScore)));
    }

    const auto trend = growthTrendCaption(in.history);
    if (!trend) {
        return faultAt("txtTurnScore(" + std::to_string(trend.error().box) + ")",
                       trendReason(trend.error()));
    }
    results.growth = trend->value_or(in.shownGrowth);

    const auto rate = growthRate(in, results.growth, trend->has_value());
    if (!rate) {
        return Fault(rate.error());
    }
    results.rate = rate->first;
    results.rateSource = rate->second;

    const auto roundedDownBase = roundToInt32(std::floor(*base));
    if (!roundedDownBase) {
        return faultAt("txtScore", "the score is " + std::string(beyond(*base)));
    }
    const auto maxScore = parseInt32(in.maxScore);
    if (!maxScore) {
        return faultAt("txtMaxScore",
                       in.maxScore.empty() ? "the maximum score must not be empty"
                       : maxScore.error() == NumberError::NotANumber
                           ? "the maximum score must be a number"
                           : "the maximum score is " + std::string(beyond(in.maxScore)));
    }
    if (*maxScore == 0) {
        return faultAt("txtMaxScore", "the maximum score must not be 0");
    }

    const ProjectionStart start{*roundedDownBase, results.rate, !in.finalMode, in.currentTurn};
    for (std::size_t row = 0; row < kConditions.size(); ++row) {
        auto parts =
            conditionEstimate(start, !in.overrideGrowth.empty(), *maxScore, kConditions[row],
                              in.overrideTurns[row], in.finishTurns[row]);
        if (!parts) {
            return Fault(std::move(parts.error()));
        }
        results.estimates[row] = formatRoundedWhole(parts->estimate);
        results.parts[row] = *parts;
    }
    return results;
}

}  // namespace ombrel
