/*
 * Works out the base score, growth trend, growth rate and six estimates in one run through
 * calculate(), stopping at the first input that cannot be used. The stages depend on their order:
 * the base score becomes a caption and is read back, the trend caption supplies the rate unless an
 * override is typed, and base and rate then start a single projection shared by the conditions.
 * The deduction details stored while the base score is formed are used again later to word
 * refusals. Each failure travels as a CalculationFault naming a control, so partly filled results
 * never reach the caller.
 */
#include "estimate/VictoryEstimate.h"

#include "calendar/TurnCalendar.h"
#include "estimate/ConditionEstimate.h"
#include "estimate/LimitText.h"
#include "estimate/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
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

// Rows are matched by index with overrideTurns, finishTurns, estimates and parts, so reordering
// them here alone would pair a condition with another one's turns. The conquest flag decides which
// turn divides: finish 100 and override 50 give a factor of 100 x 0.15 / 50 + 1 = 1.3 for
// conquest, while the other rows reach 1.3 with override 100 and finish 50.
constexpr std::array<ConditionLists, kVictoryConditions> kConditions = {{
    {"ddConquest", "ddConquestFinish", true, "conquest"},
    {"dd20K", "dd20KFinish", false, "cultural 20K"},
    {"dd100K", "dd100KFinish", false, "cultural 100K"},
    {"ddDiplomatic", "ddDiplomaticFinish", false, "diplomatic"},
    {"ddDomination", "ddDominationFinish", false, "domination"},
    {"ddSpace", "ddSpaceFinish", false, "space race"},
}};

using Fault = std::unexpected<CalculationFault>;

// The unexpected value converts to whichever std::expected the calling function returns, so one
// helper serves all of them despite their different result types.
Fault faultAt(std::string_view control, std::string reason) {
    return Fault(CalculationFault{std::string(control), std::move(reason)});
}

template <typename Int>
std::optional<Int> narrowed(int64_t value) {
    // The comparison is made in 64 bits, before the cast, so a value such as 40000 is refused for
    // int16_t instead of wrapping to a negative number.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

// The score, or in Final mode the base score it leaves, beyond the share term's limit on the
// side `above` says.
std::string scoreBeyondLimit(const BaseScoreParts& base, bool above) {
    // In Final mode this reads base.deduction, so the deduction must be stored before a refusal is
    // worded here.
    const std::string subject = base.finalMode
                                    ? "the base score, the final score less the game's " +
                                          std::to_string(base.deduction) + " points,"
                                    : std::string("the score");
    // The limit is the same on both sides of zero: 214748 x 10000 still fits 32 bits, 214749 x
    // 10000 does not.
    return limitText(subject, above, above ? kLargestProjectedScore : -kLargestProjectedScore,
                     shareLimitWhy(above),
                     above ? "type a smaller score" : "type a score nearer 0");
}

std::expected<std::string, CalculationFault> baseScoreCaption(const CalculationInputs& in,
                                                              BaseScoreParts& parts) {
    parts.finalMode = in.finalMode;
    if (!in.finalMode) {
        // The typed text is passed on unchecked; calculate() finds out whether it is a number when
        // it reads the caption back.
        return in.score;
    }
    if (!in.yearPoints) {
        return faultAt("ddGame", "a final score needs a chosen game");
    }
    // The subtraction is done in int. A year of -4000 leaves 6050, which fits; a year after 2050
    // gives a negative count, and so a deduction that raises the base score when the points are
    // positive.
    const auto yearsLeft = narrowed<int16_t>(kLastYear - in.curYear);
    if (!yearsLeft) {
        return faultAt("ddTurn", "the years from this turn to 2050 are too many");
    }
    // Must come before the product is cast to 16 bits below: 5 points over 6050 years make 30250,
    // which fits, but 6 points make 36300, which does not.
    if (auto beyond = deductionBeyondLimit(*in.yearPoints, *yearsLeft)) {
        return faultAt("ddTurn", std::move(*beyond));
    }
    // Stored before the score is parsed, because the refusal for a score out of range quotes the
    // deduction.
    parts.yearPoints = *in.yearPoints;
    parts.yearsLeft = *yearsLeft;
    parts.deduction = static_cast<int16_t>(*in.yearPoints * *yearsLeft);
    const auto score = parseDecimal(in.score);
    if (!score) {
        return faultAt("txtScore", score.error() == NumberError::NotANumber
                                       ? "the score must be a number"
                                       : scoreBeyondLimit(parts, !in.score.starts_with('-')));
    }
    // For example, a final score of 1000 with 5 points a year and 40 years left gives the caption
    // "800".
    return formatPlainDecimal(*score - parts.deduction);
}

std::expected<std::pair<double, RateSource>, CalculationFault> growthRate(
    const CalculationInputs& in, const std::string& growthCaption, bool trendWorkedOut) {
    // A typed override wins over a trend worked out in the same run; the trend still becomes the
    // caption.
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
    // The rate is taken from the caption's text, so the projection uses the trend with the digits
    // shown and not a more precise value behind it.
    const auto rate = parseDecimal(growthCaption);
    if (!rate) {
        return faultAt("lblGrowth", "the growth trend shown is not a number");
    }
    return std::pair{*rate, trendWorkedOut ? RateSource::Trend : RateSource::KeptTrend};
}

// Said of the history box at fault, beside which the window shows it.
std::string trendReason(const TrendFault& fault, std::span<const std::string> history) {
    const auto box = static_cast<std::size_t>(fault.box);
    switch (fault.problem) {
        case TrendProblem::NotANumber:
            return "this score must be a number";
        case TrendProblem::ScoreOutOfRange: {
            // There is no parsed value to compare here, so the side comes from the text: the
            // number form allows no sign but a leading minus.
            const bool above = !history[box].starts_with('-');
            return limitText(
                "this score", above,
                above ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min(),
                historyLimitWhy(above), above ? "type a smaller score" : "type a score nearer 0");
        }
        case TrendProblem::StepOutOfRange: {
            // Both scores were read: only their difference is beyond the limit.
            const bool above = parseDecimal(history[box]).value_or(0.0) >
                               parseDecimal(history[box - 1]).value_or(0.0);
            // A step belongs to the later of its two boxes, so this case relies on box being at
            // least 1.
            return limitText(
                "its change from the score before", above,
                above ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min(),
                historyStepLimitWhy(above), "type scores nearer each other");
        }
        case TrendProblem::ZeroDivisor:
            return "a score of 0 can only come last: growth from 0 cannot be measured";
        case TrendProblem::NoStep:
            return "a growth trend needs a second score here";
    }
    return "this score cannot be used";
}

// Where the growth rate of a projection came from, as a refusal names it.
struct RateOrigin {
    RateSource source = RateSource::None;
    std::string caption;  // the growth trend's caption, when the rate is the trend
};

// The score grown to a condition's finish date beyond the share term's limit, on the side
// `above` says: at the growth override when a typed rate grew it, else at the score. A rate
// that came from the history is named with its value, and what to change is said there.
Fault grownBeyondLimit(bool above, const RateOrigin& rate, const ConditionLists& lists,
                       int16_t finishTurn) {
    // Copied to a std::string because the concatenations below do not accept a string_view.
    const std::string name(lists.name);
    const std::string finish = " to the " + name + " finish date, " +
                               dateTextOfSignedYear(signedYearOfTurn(finishTurn)) + ",";
    const std::string earlier = "an earlier " + name + " finish date";
    // A rate from the history is refused at the score box, with its value in the text, since no
    // override was typed that could be pointed at.
    if (rate.source == RateSource::Trend || rate.source == RateSource::KeptTrend) {
        const std::string trend =
            rate.source == RateSource::Trend
                ? "the history's growth trend of " + rate.caption + " a turn"
                : "the growth trend of " + rate.caption + " a turn kept from an earlier Calculate";
        const std::string history = rate.source == RateSource::Trend
                                        ? "history scores nearer each other"
                                    : above ? "history scores with a lower trend"
                                            : "history scores with a trend nearer 0";
        return faultAt("txtScore",
                       limitText("the score grown at " + trend + finish, above,
                                 above ? kLargestProjectedScore : -kLargestProjectedScore,
                                 shareLimitWhy(above),
                                 (above ? "type a growth override below " + rate.caption + ", " +
                                              history + " or a smaller score, or choose "
                                        : "type a growth override nearer 0 than " + rate.caption +
                                              " or " + history + ", or choose ") +
                                     earlier));
    }
    return faultAt(
        rate.source == RateSource::Override ? "txtOvrGrowth" : "txtScore",
        limitText("the score grown" + finish, above,
                  above ? kLargestProjectedScore : -kLargestProjectedScore, shareLimitWhy(above),
                  above ? "choose a lower growth rate, " + earlier + " or a smaller score"
                        : "choose a growth rate nearer 0 or " + earlier));
}

// One condition's estimate at its own finish turn, or the refusal that names what to change.
// `projection` has been taken to the finish turn.
std::expected<EstimateParts, CalculationFault> conditionEstimate(
    const ScoreProjection& projection, const BaseScoreParts& base, const RateOrigin& rate,
    int32_t maxScore, const ConditionLists& lists, int16_t overrideTurn, int16_t finishTurn) {
    // Checked before the estimate is formed, as a failed projection has no score to use. The side
    // is therefore taken from the increment's sign and not from projected().
    if (projection.failed()) {
        return grownBeyondLimit(projection.increment() > 0, rate, lists, finishTurn);
    }
    auto parts = estimateAtFinish(projection, maxScore, lists.conquest, overrideTurn, finishTurn);
    if (parts) {
        return *parts;
    }
    if (parts.error() == EstimateProblem::ShareBeyond32Bits) {
        // Here the projection itself held, but its score times 10000 does not fit. With a base of
        // 200000 and a rate of 0.01 each pass adds 2000: 214000 after seven passes still fits,
        // 216000 after eight does not.
        const bool above = projection.projected() > 0;
        // A rate of 0 projects the score unchanged: then the score itself is beyond the limit.
        if (projection.passes() > 0 && projection.increment() != 0.0) {
            return grownBeyondLimit(above, rate, lists, finishTurn);
        }
        return faultAt("txtScore", scoreBeyondLimit(base, above));
    }
    // What remains is a ratio whose divisor is turn 0: the override turn for conquest, the finish
    // turn for the others. The fault goes to the list that supplied that turn.
    return faultAt(lists.conquest ? lists.overrideList : lists.finishList,
                   lists.conquest ? "the conquest override must not be the first turn, 4000 BC"
                                  : "the finish date must not be the first turn, 4000 BC");
}

}  // namespace

// A row outside the table makes at() throw std::out_of_range.
std::string_view victoryConditionName(std::size_t row) {
    return kConditions.at(row).name;
}

std::expected<std::optional<CalculationResults>, CalculationFault> calculate(
    const CalculationInputs& in) {
    // An empty score is a success holding no results, which callers must tell apart from a fault.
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
        return faultAt("txtScore",
                       base.error() == NumberError::NotANumber
                           ? "the score must be a number"
                           : scoreBeyondLimit(results.base, !results.baseScore.starts_with('-')));
    }

    // Worked out even when an override is typed, so an unusable history box stops the calculation
    // in that case too.
    const auto trend = growthTrendCaption(in.history);
    if (!trend) {
        return faultAt("txtTurnScore(" + std::to_string(trend.error().box) + ")",
                       trendReason(trend.error(), in.history));
    }
    // Without a new trend the caption already shown is kept, and it then supplies the rate if no
    // override is typed.
    results.growth = trend->value_or(in.shownGrowth);

    const auto rate = growthRate(in, results.growth, trend->has_value());
    if (!rate) {
        return Fault(rate.error());
    }
    results.rate = rate->first;
    results.rateSource = rate->second;

    // floor() goes towards the lower number, so 99.9 becomes 99 and -10.5 becomes -11. The
    // rounding that follows changes nothing and serves as the 32-bit range check.
    const auto roundedDownBase = roundToInt32(std::floor(*base));
    if (!roundedDownBase) {
        return faultAt("txtScore", scoreBeyondLimit(results.base, *base > 0));
    }
    const auto maxScore = parseInt32(in.maxScore);
    if (!maxScore) {
        const bool above = !in.maxScore.starts_with('-');
        return faultAt("txtMaxScore",
                       in.maxScore.empty() ? "the maximum score must not be empty"
                       : maxScore.error() == NumberError::NotANumber
                           ? "the maximum score must be a number"
                           : limitText("the maximum score", above,
                                       above ? std::numeric_limits<int32_t>::max()
                                             : std::numeric_limits<int32_t>::min(),
                                       maxScoreLimitWhy(above),
                                       above ? "type a smaller one" : "type one nearer 0"));
    }
    // Tests the rounded number, not the text: "0.4" is read as 0 and refused here. The maximum
    // divides the share term, so 0 must not get further.
    if (*maxScore == 0) {
        return faultAt("txtMaxScore", "the maximum score must not be 0");
    }

    // The score projected to a turn is the same whichever condition finishes there: one
    // projection goes through the finish turns in order, and each condition takes it as it
    // stood at its own, instead of each projecting from the current turn again.
    const ProjectionStart start{*roundedDownBase, results.rate, !in.finalMode, in.currentTurn};
    // Has to list every row index once; the projections below are filled through it.
    std::array<std::size_t, kConditions.size()> byFinish{0, 1, 2, 3, 4, 5};
    // Ascending, because walk is carried on from one finish turn to the next and never restarted.
    // Finish turns {300, 250, 400, 250, 540, -1} visit row 5 first, then 1 and 3 in either order,
    // then 0, 2 and 4.
    std::ranges::sort(byFinish, {}, [&in](std::size_t row) { return in.finishTurns[row]; });
    ScoreProjection walk(start);
    std::array<ScoreProjection, kConditions.size()> projections{walk, walk, walk, walk, walk, walk};
    for (const std::size_t row : byFinish) {
        walk.advanceTo(in.finishTurns[row]);
        // Keeps the state at this row's finish turn before walk moves on; conditions with equal
        // finish turns get equal projections.
        projections[row] = walk;
    }
    // The caption is handed over whatever the source, but a refusal quotes it only when the rate
    // is a new or kept trend.
    const RateOrigin rateOrigin{results.rateSource, results.growth};
    // Goes by row and not by finish turn, so with several conditions at fault the one reported is
    // the first in table order.
    for (std::size_t row = 0; row < kConditions.size(); ++row) {
        auto parts =
            conditionEstimate(projections[row], results.base, rateOrigin, *maxScore,
                              kConditions[row], in.overrideTurns[row], in.finishTurns[row]);
        if (!parts) {
            return Fault(std::move(parts.error()));
        }
        // Only the label is rounded; parts keeps the estimate with its fraction.
        results.estimates[row] = formatRoundedWhole(parts->estimate);
        results.parts[row] = *parts;
    }
    return results;
}

}  // namespace ombrel
