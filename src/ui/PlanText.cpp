/*
 * Turns a finish plan into the words that a view shows, speaks, copies or saves. The functions
 * keep nothing between calls and only read the plan; dates come from the list passed in, indexed
 * by turn. Longer texts are put together from shorter ones: planEstimateText gives the bare
 * number, bestAtLimitText the wording for a best finish cut off by a limit, and cells, read-outs
 * and descriptions build on both. An empty string from these helpers means there is nothing to
 * say, and the callers test for it before adding punctuation.
 */
#include "ui/PlanText.h"

#include "calendar/TurnCalendar.h"
#include "estimate/LimitText.h"
#include "ui/AccessibleText.h"
#include "ui/ControlHelp.h"
#include "ui/Layout.h"

namespace ombrel {

namespace {

// A turn outside the list, or any turn when the list is empty, is named by its number, so -1 reads
// "turn -1" and nothing is indexed out of range.
std::string dateOf(int turn, std::span<const std::string> turnDates) {
    if (turn >= 0 && static_cast<std::size_t>(turn) < turnDates.size()) {
        return turnDates[static_cast<std::size_t>(turn)];
    }
    return "turn " + std::to_string(turn);
}

std::string conditionName(std::size_t row, ConditionNames names) {
    return names == ConditionNames::Written ? writtenConditionName(row)
                                            : std::string(spokenConditionName(row));
}

// A condition without a best finish matches no turn, because an empty optional equals no number. A
// row outside the plan throws std::out_of_range.
bool isBest(const FinishPlan& plan, std::size_t row, int turn) {
    return plan.conditions.at(row).bestTurn == turn;
}

// "9947", "9947, best finish", "217592, best finish, the last date within ...".
std::string estimateWithBest(const FinishPlan& plan, std::size_t row, int turn) {
    std::string text = planEstimateText(plan, row, turn);
    if (isBest(plan, row, turn)) {
        text += ", best finish";
        if (const std::string limit = bestAtLimitText(plan, row); !limit.empty()) {
            text += ", " + limit;
        }
    }
    return text;
}

// Has no closing full stop, as callers continue it with ". " or ", which would now give another
// plan". It is built during static initialisation, so the static initialisers of other files must
// not call the functions that use it.
const std::string kOutOfDateLine =
    std::string(kOutOfDate) + ": an input has changed since Calculate";

}  // namespace

// Takes the name from the window's own caption, so the two cannot drift apart. Trailing spaces and
// colons go in whatever order they stand: "Space : " becomes "Space".
std::string writtenConditionName(std::size_t row) {
    std::string_view caption =
        controlSpec(victoryTableControl({row, VictoryColumn::ResultCaption})).caption;
    while (caption.ends_with(' ') || caption.ends_with(':')) {
        caption.remove_suffix(1);
    }
    return std::string(caption);
}

// Empty when there is no estimate, for whatever reason; an estimate of zero is "0", so empty()
// tells the two apart.
std::string planEstimateText(const FinishPlan& plan, std::size_t row, int turn) {
    const std::optional<int64_t> estimate = plan.estimate(row, turn);
    return estimate ? std::to_string(*estimate) : std::string();
}

std::string_view planGapText(PlanGap gap) {
    switch (gap) {
        case PlanGap::None:
            return {};
        case PlanGap::Beyond32Bits:
            return "beyond the 32-bit limit";
        case PlanGap::RatioOverTurn0:
            return "a ratio over turn 0";
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new kind of gap is left out.
    return {};
}

std::string bestAtLimitText(const FinishPlan& plan, std::size_t row) {
    // Which limit cut the plan is not told apart here: every value but None gets the share limit's
    // wording.
    if (plan.bestLimit(row) == PlanGap::None) {
        return {};
    }
    return "the last date within " + std::string(kShareLimitName) +
           "; later dates pass it and may pay more";
}

// The gap is asked for first because it carries a reason, which an empty estimate does not.
// Without a gap or an estimate the turn lies outside the plan, and both texts stay empty.
PlanCellText planCellText(const FinishPlan& plan, std::size_t row, int turn) {
    PlanCellText cell;
    if (const PlanGap gap = plan.gap(row, turn); gap != PlanGap::None) {
        cell.shown = planGapText(gap);
        cell.spoken = std::string(kNoEstimate) + ": " + cell.shown;
        return cell;
    }
    cell.shown = planEstimateText(plan, row, turn);
    if (cell.shown.empty()) {
        return cell;  // outside the plan
    }
    // Made afresh from the plan, so the short mark added to the shown text below does not reach
    // the spoken one, which has the limit in words instead.
    cell.spoken = estimateWithBest(plan, row, turn);
    if (isBest(plan, row, turn) && plan.bestLimit(row) != PlanGap::None) {
        cell.shown += kAtLimitMark;
    }
    return cell;
}

std::string planCellToolTip(const FinishPlan& plan, std::size_t row, int turn) {
    // A refusal comes before the praise of a best finish, so a date that Calculate would not take
    // is never recommended here. An ordinary cell gets an empty tooltip.
    if (const auto refusal = finishRefusal(plan, row, turn)) {
        return "Calculate would refuse this finish date: " + *refusal;
    }
    if (!isBest(plan, row, turn)) {
        return {};
    }
    const std::string limit = bestAtLimitText(plan, row);
    return "The best finish for " + writtenConditionName(row) +
           (limit.empty() ? std::string() : ": " + limit);
}

// Tabs separate the columns and a line feed ends every row, the last one too, so that the text
// pastes into a spreadsheet as cells. An out-of-date plan has its warning on a line of its own
// above the headings.
std::string planTable(const FinishPlan& plan, std::span<const std::string> turnDates,
                      bool outOfDate) {
    std::string table = outOfDate ? kOutOfDateLine + ", which would now give another plan\n" : "";
    table += "Finish date";
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        table += '\t';
        table += writtenConditionName(row);
    }
    table += '\n';
    // Runs to the end of the date list, so a plan from turn 128 gives as many rows as there are
    // dates from 128 on, and only the headings when there are none.
    for (int turn = plan.firstTurn; turn < static_cast<int>(turnDates.size()); ++turn) {
        table += dateOf(turn, turnDates);
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            table += '\t';
            // The bare number, without the best-finish words or the limit mark, so that a
            // spreadsheet can read it as a number. A missing estimate leaves the cell blank but
            // keeps its tab, and the columns stay in line.
            table += planEstimateText(plan, row, turn);
        }
        table += '\n';
    }
    return table;
}

// Tells four cases apart, in this order: no best finish, the best one already picked, a picked
// date that pays the same but later, and a better date. With the best at turn 150 for 9947, a pick
// of 160 that also gives 9947 is told it gets the same sooner; a pick of 160 that gives 9000 is
// told the best date.
std::string bestFinishLine(const FinishPlan& plan, std::size_t row, int pickedTurn,
                           std::span<const std::string> turnDates) {
    const std::optional<int16_t> best = plan.conditions.at(row).bestTurn;
    if (!best) {
        return "Finish plan: no finish date from " + dateOf(plan.firstTurn, turnDates) +
               " on gives an estimate";
    }
    const std::string limit = bestAtLimitText(plan, row);
    const std::string atLimit = limit.empty() ? std::string() : ": " + limit;
    const std::string estimate = planEstimateText(plan, row, *best);
    if (*best == pickedTurn) {
        return "Finish plan: " + dateOf(pickedTurn, turnDates) +
               ", the finish date picked, is already the best" + atLimit;
    }
    // The earliest of equal estimates is the best: the same score, won sooner.
    if (planEstimateText(plan, row, pickedTurn) == estimate) {
        return "Finish plan: " + dateOf(*best, turnDates) + " gives the same " + estimate +
               " sooner" + atLimit;
    }
    return "Finish plan: the best finish date is " + dateOf(*best, turnDates) + ", for " +
           estimate + atLimit;
}

// The first line is the date, followed by one line for each condition in row order. A value is the
// estimate, or the words for none with the reason when a gap has one, or those words alone for a
// turn outside the plan.
std::vector<std::string> planReadout(const FinishPlan& plan, int turn,
                                     std::span<const std::string> turnDates, ConditionNames names) {
    std::vector<std::string> lines{"Finish date " + dateOf(turn, turnDates)};
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const PlanGap gap = plan.gap(row, turn);
        const std::string value =
            gap != PlanGap::None ? std::string(kNoEstimate) + ", " + std::string(planGapText(gap))
            : plan.estimate(row, turn) ? estimateWithBest(plan, row, turn)
                                       : std::string(kNoEstimate);
        lines.push_back(conditionName(row, names) + ": " + value);
    }
    return lines;
}

std::vector<std::string> bestFinishes(const FinishPlan& plan, std::span<const int> pickedTurns,
                                      std::span<const std::string> turnDates) {
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        std::string line(spokenConditionName(row));
        const std::optional<int16_t> best = plan.conditions[row].bestTurn;
        if (!best) {
            lines.push_back(line + ": no finish date gives an estimate");
            continue;
        }
        line +=
            ": best finish " + dateOf(*best, turnDates) + ", " + planEstimateText(plan, row, *best);
        // pickedTurns may be shorter than the table: the rows beyond its end just go without this
        // remark.
        if (row < pickedTurns.size() && pickedTurns[row] == *best) {
            line += ", the finish date picked";
        }
        if (const std::string limit = bestAtLimitText(plan, row); !limit.empty()) {
            line += ", " + limit;
        }
        lines.push_back(line);
    }
    return lines;
}

// The short form for a label, such as "10 AD: 9947", with the mark in place of the limit's
// wording. Empty when the condition has no best finish, so there is nothing to label.
std::string bestLabelText(const FinishPlan& plan, std::size_t row,
                          std::span<const std::string> turnDates) {
    const std::optional<int16_t> best = plan.conditions.at(row).bestTurn;
    if (!best) {
        return {};
    }
    std::string text = dateOf(*best, turnDates) + ": " + planEstimateText(plan, row, *best);
    if (plan.bestLimit(row) != PlanGap::None) {
        text += kAtLimitMark;
    }
    return text;
}

// A null plan means that no calculation has been shown yet; outOfDate is not looked at then.
std::string planStatus(const FinishPlan* plan, bool outOfDate,
                       std::span<const std::string> turnDates) {
    if (plan == nullptr) {
        return std::string(kPressCalculateFirst) +
               ": the plan shows the estimates of the last calculation for every finish date.";
    }
    std::string status = "The last calculation's estimates for every finish date from " +
                         dateOf(plan->firstTurn, turnDates) + ".";
    // One condition cut off by a limit is enough: the mark is explained once for the whole plan,
    // not once for each condition.
    bool cut = false;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        cut = cut || plan->bestLimit(row) != PlanGap::None;
    }
    if (cut) {
        status += " A best finish marked (limit) is the last date within " +
                  std::string(kShareLimitName) + ", not a peak.";
    }
    return outOfDate ? kOutOfDateLine + ". " + status : status;
}

std::string planChartName(const FinishPlan* plan) {
    const std::string name = "Finish plan chart";
    return plan == nullptr ? name + ": " + std::string(kPressCalculateFirst) : name;
}

// fromTurn and toTurn are the range on view and affect only the opening words; the best finishes
// that follow are those of the whole plan, even when they lie outside that range. Parts are joined
// by ". ", and the last one ends without a full stop.
std::string planChartDescription(const FinishPlan* plan, bool outOfDate,
                                 std::span<const int> pickedTurns, int fromTurn, int toTurn,
                                 std::span<const std::string> turnDates) {
    if (plan == nullptr) {
        return planStatus(nullptr, false, turnDates);
    }
    std::string description = outOfDate ? kOutOfDateLine + ". " : std::string();
    description += planRangeText(*plan, fromTurn, toTurn, turnDates);
    for (const std::string& line : bestFinishes(*plan, pickedTurns, turnDates)) {
        description += ". " + line;
    }
    return description;
}

std::string planRangeText(const FinishPlan& plan, int fromTurn, int toTurn,
                          std::span<const std::string> turnDates) {
    std::string text =
        "Finish date, " + dateOf(fromTurn, turnDates) + " to " + dateOf(toTurn, turnDates);
    // The plan runs from firstTurn to kLastTurn, so a range that starts later or ends sooner is a
    // zoomed one. For a plan from 128, a range of 128 to kLastTurn gets no remark, and one of 140
    // to kLastTurn does.
    if (fromTurn > plan.firstTurn || toTurn < kLastTurn) {
        text += " (zoomed; 0 shows all)";
    }
    return text;
}

// Works from the inputs and results handed in, not from the window, so the caption stays true to
// the plan after the user has typed something else.
PlanContext planContext(const CalculationInputs& inputs, const CalculationResults& results,
                        std::string gameName) {
    PlanContext context;
    context.gameName = std::move(gameName);
    // In Final mode the typed score is the final one and the base score a result, so both are
    // given; otherwise the base score says it all.
    context.score = inputs.finalMode
                        ? "final score " + inputs.score + ", base score " + results.baseScore
                        : "base score " + results.baseScore;
    // An override is quoted as it was typed, while both kinds of trend come from the results. The
    // source is spelt out because the same rate can come from any of them.
    switch (results.rateSource) {
        case RateSource::Override:
            context.growth = inputs.overrideGrowth + " a turn, typed as the growth override";
            break;
        case RateSource::Trend:
            context.growth = results.growth + " a turn, the history's growth trend";
            break;
        case RateSource::KeptTrend:
            context.growth = results.growth + " a turn, the growth trend kept from before";
            break;
        case RateSource::None:
            context.growth = "0, no override and no trend";
            break;
    }
    if (inputs.finalMode) {
        context.growth += " (Final mode projects nothing)";
    }
    context.maxScore = inputs.maxScore;
    return context;
}

// Two lines, and a third when an input has changed, so the saved picture carries its own warning.
// With no game selected at the calculation the name is empty and the first line ends after the
// colon.
std::vector<std::string> planPictureCaption(const FinishPlan& plan, const PlanContext& context,
                                            bool outOfDate,
                                            std::span<const std::string> turnDates) {
    std::vector<std::string> lines{"Ombrel finish plan: " + context.gameName,
                                   "From " + dateOf(plan.firstTurn, turnDates) + ", " +
                                       context.score + ", growth rate " + context.growth +
                                       ", maximum score " + context.maxScore};
    if (outOfDate) {
        lines.push_back(kOutOfDateLine + ", which would now give another plan");
    }
    return lines;
}

std::string planCopiedText(const FinishPlan& plan, bool outOfDate) {
    // Both ends count, so a plan that starts on kLastTurn has 1 date and takes no plural "s". The
    // number agrees with the rows of planTable as long as the date list ends at kLastTurn.
    const int dates = kLastTurn - plan.firstTurn + 1;
    std::string text = "Copied the plan's " + std::to_string(dates) + " finish date" +
                       (dates == 1 ? "" : "s") + " as a table for a spreadsheet";
    // Quotes the words that open the table when planTable is told the plan is out of date, so both
    // need the same flag.
    return outOfDate ? text + ", headed \"" + std::string(kOutOfDate) + "\"" : text;
}

std::string planSavedText(std::string_view path) {
    return "Saved the chart as " + std::string(path);
}

}  // namespace ombrel
