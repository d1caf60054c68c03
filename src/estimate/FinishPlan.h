#pragma once
// The finish plan: for each victory condition, the estimate that Calculate would show for every
// finish turn from the current turn to the last, with every other input as the calculation had
// it, and the finish turn that pays best. It answers which finish date to aim for, from the same
// arithmetic as the result labels (ConditionEstimate): one projection per condition, walked turn
// by turn, so a whole plan costs one pass and one estimate per turn and condition.
//
// Pure: it reads the inputs and results of a calculation that was carried out and changes
// nothing. Whether it is still up to date is the caller's to say.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "estimate/VictoryEstimate.h"

namespace ombrel {

struct ConditionPlan {
    // The estimate as its label would show it at each finish turn from the plan's first turn
    // on; nothing at a turn where Calculate would refuse (beyond 32 bits, a ratio over turn 0).
    std::vector<std::optional<int64_t>> estimates;
    // The turn of the highest estimate, the earliest of equal ones; nothing when no turn has one.
    std::optional<int16_t> bestTurn;
};

struct FinishPlan {
    // The calculation's current turn, or turn 0 when it had none; the plan runs to the last turn.
    int16_t firstTurn = 0;
    std::array<ConditionPlan, kVictoryConditions> conditions;

    // The estimate of row `row` at `turn`; nothing outside the plan's turns or without a value.
    std::optional<int64_t> estimate(std::size_t row, int turn) const;
};

// The plan of a calculation that gave `results` from `inputs`.
FinishPlan planFinishes(const CalculationInputs& inputs, const CalculationResults& results);

}  // namespace ombrel
