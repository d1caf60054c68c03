#include "estimate/VictoryEstimate.h"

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
    bool conquest;  // the ratio is finish over override, not override over finish
};

constexpr std::array<ConditionLists, kVictoryConditions> kConditions = {{
    {"ddConquest", "ddConquestFinish", true},
    {"dd20K", "dd20KFinish", false},
    {"dd100K", "dd100KFinish", false},
    {"ddDiplomatic", "ddDiplomaticFinish", false},
    {"ddDomination", "ddDominationFinish", false},
    {"ddSpace", "ddSpaceFinish", false},
}};

constexpr int kLastYear = 2050;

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

std::expected<std::string, CalculationFault> baseScoreCaption(const CalculationInputs& in) {
    if (!in.finalMode) {
        return in.score;
    }
    if (!in.yearPoints) {
        return faultAt("ddGame", "Final mode needs a chosen game for its year points");
    }
    const auto yearsLeft = narrowed<int16_t>(kLastYear - in.curYear);
    if (!yearsLeft) {
        return faultAt("ddTurn", "the years left to 2050 do not fit 16 bits");
    }
    const auto deduction = narrowed<int16_t>(int64_t{*in.yearPoints} * *yearsLeft);
    if (!deduction) {
        return faultAt("ddTurn", "the year points times the years left do not fit 16 bits");
    }
    const auto score = parseDecimal(in.score);
    if (!score) {
        return faultAt("txtScore", "the score is not a number");
    }
    return formatPlainDecimal(*score - *deduction);
}

std::expected<double, CalculationFault> growthRate(const CalculationInputs& in,
                                                   const std::string& growthCaption) {
    if (!in.overrideGrowth.empty()) {
        const auto rate = parseDecimal(in.overrideGrowth);
        if (!rate) {
            return faultAt("txtOvrGrowth", "the growth override is not a number");
        }
        return *rate;
    }
    if (growthCaption.empty()) {
        return 0.0;
    }
    const auto rate = parseDecimal(growthCaption);
    if (!rate) {
        return faultAt("lblGrowth", "the kept growth trend is not a number");
    }
    return *rate;
}

std::string trendReason(const TrendFault& fault) {
    const std::string box = "history box " + std::to_string(fault.box);
    switch (fault.problem) {
        case TrendProblem::NotANumber:
            return box + " is not a number";
        case TrendProblem::OutOfRange:
            return box + " or its step from the previous box does not fit 16 bits";
        case TrendProblem::ZeroDivisor:
            return box + " holds 0 and is followed by a filled box, so it would divide by 0";
        case TrendProblem::NoStep:
            return box + " is empty while box 0 is filled: there is no step to average";
    }
    return box + " is at fault";
}

struct Projection {
    int32_t roundedDownBase;
    double rate;
    bool rateIsTyped;
    bool project;  // Base mode
    int16_t currentTurn;
};

std::expected<std::string, CalculationFault> conditionEstimate(const Projection& projection,
                                                               int32_t maxScore,
                                                               const ConditionLists& lists,
                                                               int16_t overrideTurn,
                                                               int16_t finishTurn) {
    int32_t projected = projection.roundedDownBase;
    bool projectedOnce = false;
    if (projection.project) {
        // The rate applies to the base score, not the running projection; rounding every pass.
        const double increment = static_cast<double>(projection.roundedDownBase) * projection.rate;
        for (int turn = projection.currentTurn + 1; turn <= finishTurn; ++turn) {
            const auto next = roundToInt32(increment + static_cast<double>(projected));
            if (!next) {
                return faultAt(projection.rateIsTyped ? "txtOvrGrowth" : "txtScore",
                               "the projected score at turn " + std::to_string(turn) +
                                   " does not fit 32 bits");
            }
            projected = *next;
            projectedOnce = true;
        }
    }
    const auto scaled = narrowed<int32_t>(int64_t{projected} * 10000);
    if (!scaled) {
        return faultAt(projectedOnce && projection.rateIsTyped ? "txtOvrGrowth" : "txtScore",
                       "the projected score " + std::to_string(projected) +
                           " times 10000 does not fit 32 bits");
    }
    const double numerator = lists.conquest ? finishTurn : overrideTurn;
    const double denominator = lists.conquest ? overrideTurn : finishTurn;
    if (denominator == 0.0) {
        return faultAt(lists.conquest ? lists.overrideList : lists.finishList,
                       "the turn that divides the finish factor is turn 0");
    }
    const double share = static_cast<double>(*scaled) / static_cast<double>(maxScore);
    const double factor = (numerator * 0.15) / denominator + 1.0;
    const double curve = (1.0 - std::sin(static_cast<double>(finishTurn) / 180.0 - 1.5)) * 5500.0;
    return formatRoundedWhole(share + factor * curve);
}

}  // namespace

std::expected<std::optional<CalculationResults>, CalculationFault> calculate(
    const CalculationInputs& in) {
    if (in.score.empty()) {
        return std::nullopt;
    }
    CalculationResults results;

    auto baseScore = baseScoreCaption(in);
    if (!baseScore) {
        return Fault(std::move(baseScore.error()));
    }
    results.baseScore = std::move(*baseScore);
    // Read back from the caption, so the numbers are exactly those the user sees.
    const auto base = parseDecimal(results.baseScore);
    if (!base) {
        return faultAt("txtScore", "the score is not a number");
    }

    const auto trend = growthTrendCaption(in.history);
    if (!trend) {
        return faultAt("txtTurnScore(" + std::to_string(trend.error().box) + ")",
                       trendReason(trend.error()));
    }
    results.growth = trend->value_or(in.shownGrowth);

    const auto rate = growthRate(in, results.growth);
    if (!rate) {
        return Fault(rate.error());
    }

    const auto roundedDownBase = roundToInt32(std::floor(*base));
    if (!roundedDownBase) {
        return faultAt("txtScore", "the base score does not fit 32 bits");
    }
    const auto maxScore = parseInt32(in.maxScore);
    if (!maxScore) {
        return faultAt("txtMaxScore", in.maxScore.empty() ? "the maximum score is empty"
                                      : maxScore.error() == NumberError::NotANumber
                                          ? "the maximum score is not a number"
                                          : "the maximum score does not fit 32 bits");
    }
    if (*maxScore == 0) {
        return faultAt("txtMaxScore", "the maximum score is 0");
    }

    const Projection projection{*roundedDownBase, *rate, !in.overrideGrowth.empty(), !in.finalMode,
                                in.currentTurn};
    for (std::size_t row = 0; row < kConditions.size(); ++row) {
        auto estimate = conditionEstimate(projection, *maxScore, kConditions[row],
                                          in.overrideTurns[row], in.finishTurns[row]);
        if (!estimate) {
            return Fault(std::move(estimate.error()));
        }
        results.estimates[row] = std::move(*estimate);
    }
    return results;
}

}  // namespace ombrel
