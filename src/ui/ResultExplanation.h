#pragma once
// How the shown results were reached, in lines of words and numbers: the base score, the
// growth rate, and for each estimate the projected score at its finish turn, the share term,
// and the finish term with its factor and curve. The window's result tooltips, their accessible
// descriptions and the scenario runner's explain all say it in these words.
//
// Pure: it formats the parts the calculation kept (CalculationResults) with the inputs it read;
// it calculates nothing again.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "estimate/VictoryEstimate.h"

namespace ombrel {

// The lines on the estimate of row `row` (0 conquest ... 5 space race). `turnDates` names the
// turns; a turn outside it is given by its index.
std::vector<std::string> estimateExplanation(const CalculationInputs& inputs,
                                             const CalculationResults& results, std::size_t row,
                                             std::span<const std::string> turnDates);

// The lines on the base score and on the growth rate the projection used.
std::vector<std::string> baseScoreExplanation(const CalculationInputs& inputs,
                                              const CalculationResults& results);
std::vector<std::string> growthExplanation(const CalculationResults& results);

}  // namespace ombrel
