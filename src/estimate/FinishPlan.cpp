/*
 * Walks every finish turn for each condition with one ScoreProjection, storing the shown estimate
 * or an empty entry and tracking the best turn on the way. Lookups later index those lists by
 * distance from the plan's first turn.
 */
#include "estimate/FinishPlan.h"

#include <algorithm>

#include "calendar/TurnCalendar.h"
#include "estimate/ConditionEstimate.h"

namespace ombrel {

std::optional<int64_t> FinishPlan::estimate(std::size_t row, int turn) const {
    const std::vector<std::optional<int64_t>>& estimates = conditions.at(row).estimates;
    // Testing the lower bound first keeps the difference from going negative before the cast. A
    // row out of range throws from at() instead of giving nothing.
    if (turn < firstTurn || turn - firstTurn >= static_cast<int>(estimates.size())) {
        return std::nullopt;
    }
    return estimates[static_cast<std::size_t>(turn - firstTurn)];
}

FinishPlan planFinishes(const CalculationInputs& inputs, const CalculationResults& results) {
    FinishPlan plan;
    plan.firstTurn = std::max<int16_t>(inputs.currentTurn, 0);
    // Both ends count: a current turn of 500 gives 540 - 500 + 1 = 41 entries.
    const std::size_t turns = static_cast<std::size_t>(kLastTurn - plan.firstTurn + 1);
    for (std::size_t row = 0; row < plan.conditions.size(); ++row) {
        const EstimateParts& calculated = results.parts[row];
        ConditionPlan& condition = plan.conditions[row];
        condition.estimates.reserve(turns);
        // Only the finish turn varies: the projection goes on from one finish turn to the next.
        ScoreProjection projection(
            {calculated.roundedDownBase, results.rate, !inputs.finalMode, inputs.currentTurn});
        std::optional<int64_t> best;
        // The projection starts from the raw current turn, not firstTurn: from -1, turn 0 already
        // takes one pass, while from 500, turn 500 takes none. Once a pass fails, the remaining
        // turns stay empty.
        for (int turn = plan.firstTurn; turn <= kLastTurn; ++turn) {
            const auto finishTurn = static_cast<int16_t>(turn);
            std::optional<int64_t> shown;
            if (projection.advanceTo(finishTurn)) {
                if (const auto parts =
                        estimateAtFinish(projection, calculated.maxScore, calculated.conquest,
                                         inputs.overrideTurns[row], finishTurn)) {
                    shown = shownEstimate(parts->estimate);
                }
            }
            if (shown && (!best || *shown > *best)) {
                best = shown;
                condition.bestTurn = finishTurn;
            }
            // Pushed even when empty, so that an entry's index stays turn - firstTurn.
            condition.estimates.push_back(shown);
        }
    }
    return plan;
}

}  // namespace ombrel
