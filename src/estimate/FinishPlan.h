#pragma once
// The finish plan: for each victory condition, the estimate that Calculate would show for every
// finish turn from the current turn to the last, with every other input as the calculation had
// it, and the finish turn that pays best. It answers which finish date to aim for, from the same
// arithmetic as the result labels (ConditionEstimate): one projection per condition, walked turn
// by turn, so a whole plan costs one pass and one estimate per turn and condition.
//
// Where Calculate would refuse a finish turn, the plan holds why, and a best finish that is
// only the last turn before such a refusal says so: later finishes may pay more than the
// arithmetic can tell.
//
// Pure: it reads the inputs and results of a calculation that was carried out and changes
// nothing. Whether it is still up to date is the caller's to say.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estimate/VictoryEstimate.h"

namespace ombrel {

// Why a finish turn has no estimate: what Calculate would refuse it for.
enum class PlanGap : std::uint8_t {
    None,            // the turn has an estimate
    Beyond32Bits,    // the score grown to it, or the share term's 10000 times that, passes 32 bits
    RatioOverTurn0,  // the ratio of the finish factor would divide by turn 0
};

struct ConditionPlan {
    // The estimate as its label would show it at each finish turn from the plan's first turn
    // on; nothing at a turn where Calculate would refuse.
    std::vector<std::optional<int64_t>> estimates;
    // At the same turns, why a turn has no estimate.
    std::vector<PlanGap> gaps;
    // The turn of the highest estimate, the earliest of equal ones; nothing when no turn has one.
    std::optional<int16_t> bestTurn;
    // The best turn is followed by a turn that Calculate would refuse: it is the last one within
    // a limit (the gap of the turn after it), not a peak of the estimates.
    bool bestAtLimit = false;
};

struct FinishPlan {
    // The calculation's current turn, or turn 0 when it had none; the plan runs to the last turn.
    int16_t firstTurn = 0;
    std::array<ConditionPlan, kVictoryConditions> conditions;
    // The calculation planned, for the words of what Calculate would say at another finish turn.
    CalculationInputs inputs;

    // The estimate of row `row` at `turn`; nothing outside the plan's turns or without a value.
    std::optional<int64_t> estimate(std::size_t row, int turn) const;
    // Why row `row` has no estimate at `turn`; None where it has one or outside the plan.
    PlanGap gap(std::size_t row, int turn) const;
    // The limit that the best finish of row `row` is the last turn within; None when its best
    // finish is a peak (or it has none).
    PlanGap bestLimit(std::size_t row) const;
};

// The plan of a calculation that gave `results` from `inputs`. The current turn must be a turn
// of the calendar or -1 (none selected); any other throws std::invalid_argument.
FinishPlan planFinishes(const CalculationInputs& inputs, const CalculationResults& results);

// What Calculate would say, in the words of its refusal, had row `row`'s finish date been `turn`
// with every other input as the plan's calculation had it; nothing where the turn has an
// estimate.
std::optional<std::string> finishRefusal(const FinishPlan& plan, std::size_t row, int turn);

}  // namespace ombrel
