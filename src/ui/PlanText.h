#pragma once
// The finish plan in words and tables: the same texts in the plan window (its status line, the
// chart's labels and readout, the table's cells, what a screen reader hears, the saved picture's
// caption), its copied table, the result labels' tooltips and the scenario runner. Pure: it
// formats a FinishPlan with the calendar's date texts and calculates nothing but what Calculate
// would say at a finish date the plan has no estimate for.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/FinishPlan.h"

namespace ombrel {

// What the plan says before there is one.
inline constexpr std::string_view kPressCalculateFirst = "Press Calculate first";
// What it says of a finish date with no estimate, before why.
inline constexpr std::string_view kNoEstimate = "no estimate";
// What a table cell writes after the estimate of a best finish that is the last date within a
// limit, and the chart after its label.
inline constexpr std::string_view kAtLimitMark = " (limit)";

// The condition of row `row` (0 conquest ... 5 space race) as the window writes it beside its
// estimate: "Space Race", "Cutural 100k" (speech says "Cultural 100K", see AccessibleText).
std::string writtenConditionName(std::size_t row);

// The estimate of a plan's turn as a text: the whole number, or "" where the turn has none.
std::string planEstimateText(const FinishPlan& plan, std::size_t row, int turn);

// Why a turn has no estimate, in a few words: "beyond the 32-bit limit", "a ratio over turn 0";
// "" where it has one.
std::string_view planGapText(PlanGap gap);

// Of a best finish that the limits cut: "the last date within the 32-bit limit; later dates
// pass it and may pay more"; "" for a best finish that is a peak.
std::string bestAtLimitText(const FinishPlan& plan, std::size_t row);

// One cell of the plan's table: what it shows and what a screen reader says of it.
struct PlanCellText {
    std::string shown;   // "9947"; "217592 (limit)"; "beyond the 32-bit limit"
    std::string spoken;  // "9947, best finish"; "no estimate: beyond the 32-bit limit"
};
PlanCellText planCellText(const FinishPlan& plan, std::size_t row, int turn);
// Its tooltip, "" for none: of a best finish, that it is one; of a turn without an estimate,
// Calculate's refusal of it, which takes a calculation to find.
std::string planCellToolTip(const FinishPlan& plan, std::size_t row, int turn);

// The whole plan as tab-separated text, ready for a spreadsheet: a header row ("Finish date",
// then the six conditions as the window writes them), then one row a finish turn with its date
// and the six estimates, an empty cell where a turn has none. An out-of-date plan starts with a
// line that says so. Lines end in "\n".
std::string planTable(const FinishPlan& plan, std::span<const std::string> turnDates,
                      bool outOfDate = false);

// What a result's tooltip says of the plan: the best finish date and its estimate, or that the
// finish date picked (`pickedTurn`) is already the best; and when the limits cut it, so.
std::string bestFinishLine(const FinishPlan& plan, std::size_t row, int pickedTurn,
                           std::span<const std::string> turnDates);

// How a text names the conditions: as the window writes them, or as speech says them.
enum class ConditionNames { Written, Spoken };

// The plan at one finish turn, as the chart's cursor and the table's current row read it out:
// the date, then one line a condition ("Conquest: 9947", "Conquest: 11418, best finish",
// "Conquest: no estimate, beyond the 32-bit limit").
std::vector<std::string> planReadout(const FinishPlan& plan, int turn,
                                     std::span<const std::string> turnDates,
                                     ConditionNames names = ConditionNames::Written);

// Each condition's best finish in one line ("Conquest: best finish 2050 AD, 11418"; "..., the
// finish date picked" where it is; the limit where it cuts it), for a screen reader.
std::vector<std::string> bestFinishes(const FinishPlan& plan, std::span<const int> pickedTurns,
                                      std::span<const std::string> turnDates);

// The chart's label of a best finish: "1782 AD: 217592", and kAtLimitMark where the limits cut.
std::string bestLabelText(const FinishPlan& plan, std::size_t row,
                          std::span<const std::string> turnDates);

// The line above the chart: what to do before there is a plan, what it shows, and whether an
// input has changed since (`plan` is nothing before any calculation).
std::string planStatus(const FinishPlan* plan, bool outOfDate,
                       std::span<const std::string> turnDates);

// The chart to a screen reader: its name, and its description, which begins with the state
// ("Press Calculate first", "Out of date") and goes on with the range shown and each condition's
// best finish.
std::string planChartName(const FinishPlan* plan);
std::string planChartDescription(const FinishPlan* plan, bool outOfDate,
                                 std::span<const int> pickedTurns, int fromTurn, int toTurn,
                                 std::span<const std::string> turnDates);

// The finish dates the chart shows: "Finish date, 1870 AD to 2050 AD", and "(zoomed; 0 shows
// all)" when they are fewer than the plan's.
std::string planRangeText(const FinishPlan& plan, int fromTurn, int toTurn,
                          std::span<const std::string> turnDates);

// What the calculation planned was, for the caption of the saved chart.
struct PlanContext {
    std::string gameName;  // as the game list showed it
    std::string score;     // the score typed, and in Final mode the base score it gave
    std::string growth;    // the growth rate's text and where it came from
    std::string maxScore;  // the maximum score the calculation divided by
};

// The context of the calculation that gave `results` from `inputs` with `gameName` chosen.
PlanContext planContext(const CalculationInputs& inputs, const CalculationResults& results,
                        std::string gameName);

// The saved chart's caption: a title, then what the plan was worked out from and, when it is
// out of date, a line that says so.
std::vector<std::string> planPictureCaption(const FinishPlan& plan, const PlanContext& context,
                                            bool outOfDate, std::span<const std::string> turnDates);

// The status line after Copy, and after saving the chart as `path`.
std::string planCopiedText(const FinishPlan& plan, bool outOfDate);
std::string planSavedText(std::string_view path);

}  // namespace ombrel
