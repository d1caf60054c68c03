/*
 * Puts a FinishPlan into words from three small pieces: the date of a turn, the name of a
 * condition and the estimate where the two meet. planTable lays these out over turns and
 * conditions, planReadout takes one turn across the conditions, and bestFinishLine and
 * bestFinishes start from the best turn the plan holds. A turn is an index into turnDates
 * throughout. A missing estimate travels as an empty string, which planReadout turns into words
 * and planTable leaves as an empty cell.
 */
#include "ui/PlanText.h"

#include "ui/AccessibleText.h"
#include "ui/Layout.h"

namespace ombrel {

namespace {

// The sign is tested before the cast, since a negative turn would become a huge index. A turn
// without a date still gets a name: with 540 dates, turn 540 reads "turn 540".
std::string dateOf(int turn, std::span<const std::string> turnDates) {
    if (turn >= 0 && static_cast<std::size_t>(turn) < turnDates.size()) {
        return turnDates[static_cast<std::size_t>(turn)];
    }
    return "turn " + std::to_string(turn);
}

}  // namespace

std::string writtenConditionName(std::size_t row) {
    std::string_view caption =
        controlSpec(victoryTableControl({row, VictoryColumn::ResultCaption})).caption;
    // Takes off trailing spaces and colons in whatever order they stand, so "Space Race: " would
    // become "Space Race"; planReadout adds its own colon.
    while (caption.ends_with(' ') || caption.ends_with(':')) {
        caption.remove_suffix(1);
    }
    return std::string(caption);
}

std::string planEstimateText(const FinishPlan& plan, std::size_t row, int turn) {
    const std::optional<int64_t> estimate = plan.estimate(row, turn);
    return estimate ? std::to_string(*estimate) : std::string();
}

std::string planTable(const FinishPlan& plan, std::span<const std::string> turnDates) {
    std::string table = "Finish date";
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        table += '\t';
        table += writtenConditionName(row);
    }
    table += '\n';
    // Starts at the plan's first turn and ends with the last dated one; when the first turn lies
    // past the dates, the table is its header alone.
    for (int turn = plan.firstTurn; turn < static_cast<int>(turnDates.size()); ++turn) {
        table += dateOf(turn, turnDates);
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            table += '\t';
            table += planEstimateText(plan, row, turn);
        }
        table += '\n';
    }
    return table;
}

std::string bestFinishLine(const FinishPlan& plan, std::size_t row, int pickedTurn,
                           std::span<const std::string> turnDates) {
    const std::optional<int16_t> best = plan.conditions.at(row).bestTurn;
    if (!best) {
        return "Finish plan: no finish date from " + dateOf(plan.firstTurn, turnDates) +
               " on gives an estimate";
    }
    const std::string estimate = planEstimateText(plan, row, *best);
    // This test comes before the one on equal estimates, which the best turn would pass too and so
    // be called sooner than itself.
    if (*best == pickedTurn) {
        return "Finish plan: " + dateOf(pickedTurn, turnDates) +
               ", the finish date picked, is already the best";
    }
    // The earliest of equal estimates is the best: the same score, won sooner.
    if (planEstimateText(plan, row, pickedTurn) == estimate) {
        return "Finish plan: " + dateOf(*best, turnDates) + " gives the same " + estimate +
               " sooner";
    }
    return "Finish plan: the best finish date is " + dateOf(*best, turnDates) + ", for " + estimate;
}

std::vector<std::string> planReadout(const FinishPlan& plan, int turn,
                                     std::span<const std::string> turnDates, ConditionNames names) {
    std::vector<std::string> lines{"Finish date " + dateOf(turn, turnDates)};
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const std::string estimate = planEstimateText(plan, row, turn);
        const std::string name = names == ConditionNames::Written
                                     ? writtenConditionName(row)
                                     : std::string(spokenConditionName(row));
        lines.push_back(name + ": " + (estimate.empty() ? std::string("no estimate") : estimate));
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
        // pickedTurns may be shorter than the list of conditions: a row past its end goes without
        // the remark.
        if (row < pickedTurns.size() && pickedTurns[row] == *best) {
            line += ", the finish date picked";
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ombrel
