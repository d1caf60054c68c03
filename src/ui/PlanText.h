#pragma once
// The finish plan in words and tables: the same texts in the plan window, its copied table,
// the result labels' tooltips and the scenario runner. Pure: it formats a FinishPlan with the
// calendar's date texts and calculates nothing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/FinishPlan.h"

namespace ombrel {

// The condition of row `row` (0 conquest ... 5 space race) as the window writes it beside its
// estimate: "Space Race", "Cutural 100k" (speech says "Cultural 100K", see AccessibleText).
std::string writtenConditionName(std::size_t row);

// The estimate of a plan's turn as a text: the whole number, or "" where the turn has none.
std::string planEstimateText(const FinishPlan& plan, std::size_t row, int turn);

// The whole plan as tab-separated text, ready for a spreadsheet: a header row ("Finish date",
// then the six conditions as the window writes them), then one row a finish turn with its date
// and the six estimates, an empty cell where a turn has none. Lines end in "\n".
std::string planTable(const FinishPlan& plan, std::span<const std::string> turnDates);

// What a result's tooltip says of the plan: the best finish date and its estimate, or that the
// finish date picked (`pickedTurn`) is already the best.
std::string bestFinishLine(const FinishPlan& plan, std::size_t row, int pickedTurn,
                           std::span<const std::string> turnDates);

// How a text names the conditions: as the window writes them, or as speech says them.
enum class ConditionNames { Written, Spoken };

// The plan at one finish turn, as the chart's cursor reads it out: the date, then one line a
// condition ("Conquest: 9947", "Conquest: no estimate").
std::vector<std::string> planReadout(const FinishPlan& plan, int turn,
                                     std::span<const std::string> turnDates,
                                     ConditionNames names = ConditionNames::Written);

// Each condition's best finish in one line ("Conquest: best finish 2050 AD, 11418"; "..., the
// finish date picked" where it is), for a screen reader's description of the chart.
std::vector<std::string> bestFinishes(const FinishPlan& plan, std::span<const int> pickedTurns,
                                      std::span<const std::string> turnDates);

}  // namespace ombrel
