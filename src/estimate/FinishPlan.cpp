/*
 * Walks each condition's score projection once over the finish turns from the current turn to the
 * last, storing for each turn either the shown estimate or the reason it has none. Both lists are
 * indexed by turn minus firstTurn, and the lookups undo that offset. The best turn is tracked
 * during the walk, and whether it sits at a limit is settled afterwards from the stored gaps. The
 * wording of a refusal is not stored: it comes from running the calculation again with one finish
 * turn changed.
 */
#include "estimate/FinishPlan.h"

#include <algorithm>
#include <stdexcept>

#include "calendar/TurnCalendar.h"
#include "estimate/ConditionEstimate.h"

namespace ombrel {

namespace {

PlanGap gapOf(EstimateProblem problem) {
    switch (problem) {
        case EstimateProblem::ShareBeyond32Bits:
            return PlanGap::Beyond32Bits;
        case EstimateProblem::ZeroDenominator:
            return PlanGap::RatioOverTurn0;
    }
    return PlanGap::Beyond32Bits;
}

}  // namespace

std::optional<int64_t> FinishPlan::estimate(std::size_t row, int turn) const {
    const std::vector<std::optional<int64_t>>& estimates = conditions.at(row).estimates;
    // With firstTurn 100 the lists hold 441 entries, so turn 540 reads entry 440 and turn 541
    // gives nothing.
    if (turn < firstTurn || turn - firstTurn >= static_cast<int>(estimates.size())) {
        return std::nullopt;
    }
    return estimates[static_cast<std::size_t>(turn - firstTurn)];
}

PlanGap FinishPlan::gap(std::size_t row, int turn) const {
    const std::vector<PlanGap>& gaps = conditions.at(row).gaps;
    if (turn < firstTurn || turn - firstTurn >= static_cast<int>(gaps.size())) {
        return PlanGap::None;
    }
    return gaps[static_cast<std::size_t>(turn - firstTurn)];
}

PlanGap FinishPlan::bestLimit(std::size_t row) const {
    const ConditionPlan& condition = conditions.at(row);
    if (!condition.bestAtLimit || !condition.bestTurn) {
        return PlanGap::None;
    }
    // The turn after the best lies within the plan, because planFinishes sets bestAtLimit only for
    // a best turn before kLastTurn.
    return gap(row, *condition.bestTurn + 1);
}

FinishPlan planFinishes(const CalculationInputs& inputs, const CalculationResults& results) {
    if (inputs.currentTurn < -1 || inputs.currentTurn > kLastTurn) {
        throw std::invalid_argument("a finish plan needs a current turn of the calendar, not " +
                                    std::to_string(inputs.currentTurn));
    }
    FinishPlan plan;
    plan.inputs = inputs;
    // With no current turn (-1) the plan starts at turn 0, and the projection, still given -1,
    // runs one pass for it. With current turn 10 it starts at 10, before any pass.
    plan.firstTurn = std::max<int16_t>(inputs.currentTurn, 0);
    const std::size_t turns = static_cast<std::size_t>(kLastTurn - plan.firstTurn + 1);
    for (std::size_t row = 0; row < plan.conditions.size(); ++row) {
        const EstimateParts& calculated = results.parts[row];
        ConditionPlan& condition = plan.conditions[row];
        condition.estimates.reserve(turns);
        condition.gaps.reserve(turns);
        // Only the finish turn varies: the projection goes on from one finish turn to the next.
        ScoreProjection projection(
            {calculated.roundedDownBase, results.rate, !inputs.finalMode, inputs.currentTurn});
        std::optional<int64_t> best;
        for (int turn = plan.firstTurn; turn <= kLastTurn; ++turn) {
            const auto finishTurn = static_cast<int16_t>(turn);
            std::optional<int64_t> shown;
            // This value stands when advanceTo fails; a failed projection stays failed, so every
            // later turn of the row gets it too.
            PlanGap gap = PlanGap::Beyond32Bits;
            if (projection.advanceTo(finishTurn)) {
                const auto parts =
                    estimateAtFinish(projection, calculated.maxScore, calculated.conquest,
                                     inputs.overrideTurns[row], finishTurn);
                if (parts) {
                    shown = shownEstimate(parts->estimate);
                    gap = PlanGap::None;
                } else {
                    gap = gapOf(parts.error());
                }
            }
            // Strictly greater, so the earliest of equal estimates stays the best.
            if (shown && (!best || *shown > *best)) {
                best = shown;
                condition.bestTurn = finishTurn;
            }
            condition.estimates.push_back(shown);
            condition.gaps.push_back(gap);
        }
        // Must follow the loop, since gap() reads the finished list.
        condition.bestAtLimit = condition.bestTurn && *condition.bestTurn < kLastTurn &&
                                plan.gap(row, *condition.bestTurn + 1) != PlanGap::None;
    }
    return plan;
}

std::optional<std::string> finishRefusal(const FinishPlan& plan, std::size_t row, int turn) {
    if (plan.gap(row, turn) == PlanGap::None) {
        return std::nullopt;
    }
    // Only this row's finish turn differs from a calculation that was accepted, so Calculate
    // would refuse it at this row, and for this turn.
    CalculationInputs moved = plan.inputs;
    // A turn outside the plan has already returned above, so the cast cannot lose anything.
    moved.finishTurns.at(row) = static_cast<int16_t>(turn);
    const auto refused = calculate(moved);
    if (refused) {
        return std::nullopt;
    }
    return refused.error().reason;
}

}  // namespace ombrel
