/*
 * Composes the help of one control from its design name and the program's present state.
 * controlHelp collects lines, starting with the design's own tooltip, from the function that fits
 * the name: resultHelp for calculated labels, victoryTableHelp for the date lists, historyHelp for
 * the history boxes and fixedHelp for the rest. The lines are then joined and wrapped into the
 * tooltip. helpState and helpFollowsState go with this: they tell a view which help to make again
 * and when, so they must keep covering whatever program state the text functions read.
 */
#include "ui/ControlHelp.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/TurnCalendar.h"
#include "estimate/LimitText.h"
#include "estimate/NumberText.h"
#include "ui/AccessibleText.h"
#include "ui/PlanText.h"
#include "ui/ResultExplanation.h"
#include "ui/TextLines.h"

namespace ombrel {

namespace {

// The index follows this prefix directly, so std::stoi on the rest reads the digits and stops at
// the closing parenthesis: "txtTurnScore(5)" gives 5.
constexpr std::string_view kHistoryArray = "txtTurnScore(";

// The separator goes in only once some text exists, so there is none before the first line or
// after the last, and an empty vector gives "".
std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += separator;
        }
        text += line;
    }
    return text;
}

std::string firstDate() {
    return dateTextOfSignedYear(signedYearOfTurn(0));
}

std::string lastDate() {
    return dateTextOfSignedYear(signedYearOfTurn(kLastTurn));
}

// Taken from the type, so the limit in the text cannot drift from it: for int32_t this is
// 2147483647.
template <typename Int>
std::string largest() {
    return std::to_string(std::numeric_limits<Int>::max());
}

template <typename Int>
std::string smallest() {
    return std::to_string(std::numeric_limits<Int>::min());
}

// Changes only an ASCII letter from a to z; a text that is empty or starts with a digit, a capital
// or a multi-byte character is returned as it is.
std::string capitalised(std::string_view text) {
    std::string result(text);
    if (!result.empty() && result.front() >= 'a' && result.front() <= 'z') {
        result.front() = static_cast<char>(result.front() - 'a' + 'A');
    }
    return result;
}

// The singular serves 1 and -1; 0 takes the plural, "0 points".
std::string points(int count) {
    return std::to_string(count) + (count == 1 || count == -1 ? " point" : " points");
}

// What Final mode deducts at the current turn for the chosen game.
std::vector<std::string> finalModeHelp(const OmbrelProgram& program) {
    // Without a chosen game the general line still appears, with 0 points; the line about the
    // current turn is left out.
    const GameRow* game = program.code.currentGame();
    const int yearPoints = game != nullptr ? game->GameYearPoints() : 0;
    std::vector<std::string> lines{
        "Final: the score is a final score, from which Calculate deducts the game's " +
        points(yearPoints) + " for each year up to " + std::to_string(kLastYear) +
        "; it projects nothing"};
    const DropDownList& turn = program.fOmbrel.ddTurn;
    if (game != nullptr && turn.selectedIndex() >= 0) {
        // The years come from CurYear but the date text from ddTurn, so the two must stand for the
        // same turn when this runs.
        const int years = kLastYear - program.code.CurYear;
        const std::string atTurn = "At the current turn, " + turn.itemText(turn.selectedIndex());
        // Beyond its limit, said as Calculate would refuse it, not as a deduction it would make.
        const std::optional<std::string> beyond = deductionBeyondLimit(yearPoints, years);
        // Only one branch is evaluated, so the product is formed only when deductionBeyondLimit
        // reports nothing. With 10 points a year and 50 years left the line ends "that is 50
        // years: 500 points".
        lines.push_back(beyond ? atTurn + ", " + *beyond
                               : atTurn + ", that is " + std::to_string(years) +
                                     " years: " + points(years * yearPoints));
    }
    return lines;
}

// What the history boxes are and how they are read, with the box's place.
std::vector<std::string> historyHelp(int box) {
    // The box index counts from 0 and the text from 1, so index 5 is announced as box 6.
    return {
        "Score history, box " + std::to_string(box + 1) + " of " + std::to_string(kHistoryBoxes) +
            ": a past score, digits only",
        capitalised(
            limitText("a score", true, std::numeric_limits<int16_t>::max(), historyLimitWhy(true))),
        "The boxes are read from the oldest score down each column: 1 to 5, then 6 to 10, 11 to "
        "15 and 16 to 20",
        "The reading stops at the first empty box; a score after it is not used",
        "The growth trend is the mean change from one score to the next, as a share of the "
        "earlier one (which must not be 0)",
    };
}

std::vector<std::string> victoryTableHelp(const VictoryTableCell& cell) {
    const std::string condition(victoryConditionName(cell.row));
    // Conquest's factor divides by the override turn, the other rows' by the finish turn. The
    // first date is turn 0, so the list that supplies the divisor is the one whose text rules that
    // date out: the override list for conquest, the finish list elsewhere.
    const bool conquest = cell.row == 0;
    switch (cell.column) {
        case VictoryColumn::ReferenceDate:
            return {"The game's reference date for " + condition + ", from the data file",
                    "Choosing the game sets the " + condition + " override and finish dates to it"};
        // With override turn 200 and finish turn 100, the ratio in this formula is 0.5 for
        // conquest and 2 for every other row.
        case VictoryColumn::OverrideDate:
            return {capitalised(condition) + " override date: the turn the finish date is " +
                        "weighed against, preset to the game's reference date",
                    std::string("Finish factor: 1 + ") + formatPlainDecimal(kRatioWeight) +
                        (conquest ? " x finish turn / override turn"
                                  : " x override turn / finish turn"),
                    conquest ? "It cannot be " + firstDate() + ", the first turn"
                             : "Type a date (\"1850 AD\") or pick one; Enter or leaving the "
                               "list selects it"};
        case VictoryColumn::FinishDate:
            return {
                capitalised(condition) + " finish date: the turn you expect to win by " + condition,
                "On or after the current turn: an earlier one is moved up to it. The score "
                "is projected to it, and a later finish gives a smaller finish term",
                conquest ? "Type a date (\"1850 AD\") or pick one; Enter or leaving the list "
                           "selects it"
                         : "It cannot be " + firstDate() +
                               ", the first turn. Type a date (\"1850 AD\") or pick one"};
        // Estimates never need a text from here, because controlHelp sends them to resultHelp
        // first. The two caption columns get no lines of their own.
        case VictoryColumn::EstimatedScore:
        case VictoryColumn::RowCaption:
        case VictoryColumn::ResultCaption:
            break;
    }
    return {};
}

// The result labels: what they show, how it was reached, and whether it is out of date.
ControlHelp resultHelp(const OmbrelProgram& program, std::string_view name,
                       std::vector<std::string> lines, bool bestFinish) {
    ControlHelp help;
    const CalculationResults* results = program.shownResults();
    const std::optional<CalculationInputs>& inputs = program.shownInputs();
    // The explanations below need both the results and the inputs they were made from; if either
    // is absent, the tooltip asks for a calculation instead.
    if (results == nullptr || !inputs) {
        lines.push_back("Press Calculate to work it out");
    } else if (name == "lblBaseScore") {
        for (std::string& line : baseScoreExplanation(*inputs, *results)) {
            lines.push_back(std::move(line));
        }
    } else if (name == "lblGrowth") {
        for (std::string& line : growthExplanation(*results)) {
            lines.push_back(std::move(line));
        }
    } else if (const auto cell = victoryTableCell(name)) {
        for (std::string& line :
             estimateExplanation(*inputs, *results, cell->row, program.code.TurnDates)) {
            lines.push_back(std::move(line));
        }
        if (bestFinish) {
            // The plan is dereferenced directly, which rests on results and inputs being shown;
            // the first branch has already taken the case where they are not. The row picks both
            // the condition and its finish turn.
            lines.push_back(bestFinishLine(*program.finishPlan(), cell->row,
                                           inputs->finishTurns[cell->row], program.code.TurnDates));
        }
    }
    // Checked after the explanation is complete, so that the notice lands at the very front, ahead
    // even of the design's own tooltip and the label's introduction.
    if (program.resultsOutOfDate()) {
        help.outOfDate = true;
        lines.insert(lines.begin(), std::string(kOutOfDate) +
                                        ": an input has changed since Calculate, which would "
                                        "now give other results");
    }
    help.toolTip = wrappedLines(joined(lines, "\n"), kToolTipLineLength);
    // Speech gets one running text, with ". " where the tooltip has a line break. Before any
    // results the description stays empty, so the tooltip stands in for it.
    help.description = results == nullptr ? std::string() : joined(lines, ". ");
    return help;
}

// Matches exact control names and returns no lines for an unknown one. Only the optFinal branch
// reads the program, which is why helpFollowsState lists that control; another branch that starts
// to read the program has to be listed there too.
std::vector<std::string> fixedHelp(const OmbrelProgram& program, std::string_view name) {
    if (name == "ddTurn") {
        return {"The turn the score was reached on, from " + firstDate() + " to " + lastDate(),
                "Finish dates cannot lie before it"};
    }
    if (name == "txtScore") {
        return {
            "The current in-game score, digits only; Calculate needs it",
            "Base or Final says how it is read",
            capitalised(limitText("the score", true, kLargestProjectedScore, shareLimitWhy(true))),
            "So must the score grown to each finish date, and in Final mode the score less "
            "the game's points"};
    }
    if (name == "optBase") {
        return {
            "Base: the score is a base score, which is projected to each finish date at the "
            "growth rate per turn"};
    }
    if (name == "optFinal") {
        return finalModeHelp(program);
    }
    if (name == "ddGame") {
        return {"The competition game, from the data file VRAL.dat",
                "Choosing one sets its maximum score and its reference dates as the override "
                "and finish dates"};
    }
    if (name == "lblMaxScore") {
        return {"The game's maximum score, from the data file"};
    }
    // The range is that of a 32-bit signed integer, -2147483648 to 2147483647. Zero is excluded
    // because the value is a divisor.
    if (name == "txtMaxScore") {
        return {
            "The maximum score the share term is divided by, preset to the game's",
            "A whole number from " + smallest<int32_t>() + " to " + largest<int32_t>() + ", not 0"};
    }
    if (name == "txtOvrGrowth") {
        return {
            "A growth rate per turn typed over the trend, as a share of the base score: 0.01 "
            "adds 1% of it each turn",
            "Digits and a point; when it is empty the growth trend is used"};
    }
    if (name == "lblHistographScore") {
        return {"Not worked out by this program: it stays empty"};
    }
    if (name == "cmdCalc") {
        return {"Shows the base score, the growth trend and the six estimates (Enter)"};
    }
    if (name == "cmdCancel") {
        return {"Ends the program (Esc)"};
    }
    return {};
}

}  // namespace

// Result labels return early through resultHelp, which sets their description and out-of-date mark
// itself. The other controls fall through to the shared ending, which wraps the tooltip and takes
// the description from accessibleText.
ControlHelp controlHelp(const OmbrelProgram& program, const ControlSpec& design, bool bestFinish) {
    const std::string_view name = design.name;
    // The design's own tooltip stays its first line.
    std::vector<std::string> lines;
    if (!design.style.tooltip.empty()) {
        lines.emplace_back(design.style.tooltip);
    }
    if (name == "lblBaseScore") {
        lines.emplace_back("Base score: the score the estimates start from");
        return resultHelp(program, name, std::move(lines), bestFinish);
    }
    if (name == "lblGrowth") {
        lines.emplace_back(
            "Growth trend: the mean change from one history score to the next, as a share of "
            "the earlier one, to four decimals; the growth rate unless an override is typed");
        return resultHelp(program, name, std::move(lines), bestFinish);
    }
    ControlHelp help;
    if (const auto cell = victoryTableCell(name)) {
        // Estimates must leave here: victoryTableHelp has no lines for this column, and the result
        // state would be lost.
        if (cell->column == VictoryColumn::EstimatedScore) {
            lines.push_back("Estimated Brell score for " +
                            std::string(victoryConditionName(cell->row)) +
                            ": the share term plus the finish term");
            return resultHelp(program, name, std::move(lines), bestFinish);
        }
        for (std::string& line : victoryTableHelp(*cell)) {
            lines.push_back(std::move(line));
        }
    } else if (name.starts_with(kHistoryArray)) {
        const int box = std::stoi(std::string(name.substr(kHistoryArray.size())));
        // Only history boxes get a placeholder; for other controls the field keeps its empty
        // default.
        help.placeholder = helpPlaceholder(design);
        for (std::string& line : historyHelp(box)) {
            lines.push_back(std::move(line));
        }
    } else {
        // A name that fixedHelp does not know adds nothing, so such a control shows just its
        // design tooltip, if it has one.
        for (std::string& line : fixedHelp(program, name)) {
            lines.push_back(std::move(line));
        }
    }
    help.toolTip = wrappedLines(joined(lines, "\n"), kToolTipLineLength);
    // Screen readers already have the description the names come with; the tooltip is theirs too.
    if (const auto text = accessibleText(design)) {
        help.description = text->description;
    }
    return help;
}

std::string helpPlaceholder(const ControlSpec& design) {
    // The history boxes show their place in the reading order, from 1.
    const std::string_view name = design.name;
    if (!name.starts_with(kHistoryArray)) {
        return {};
    }
    // "txtTurnScore(0)" gives "1" and "txtTurnScore(19)" gives "20".
    return std::to_string(std::stoi(std::string(name.substr(kHistoryArray.size()))) + 1);
}

// The values fill HelpState by position, so their order must match its declaration. The turn index
// and CurYear are both kept because finalModeHelp reads both.
HelpState helpState(const OmbrelProgram& program) {
    return {program.calculationCount(), program.resultsOutOfDate(), program.code.CurGame,
            program.fOmbrel.ddTurn.selectedIndex(), program.code.CurYear};
}

// optFinal belongs here although it is no result: its text quotes the chosen game's points and the
// current turn.
bool helpFollowsState(const ControlSpec& design) {
    const std::string_view name = design.name;
    if (name == "lblBaseScore" || name == "lblGrowth" || name == "optFinal") {
        return true;
    }
    const auto cell = victoryTableCell(name);
    return cell && cell->column == VictoryColumn::EstimatedScore;
}

// Until results are shown, an estimate's help holds only the prompt to calculate, so there is no
// best-finish line to add later.
bool helpNamesBestFinish(const OmbrelProgram& program, const ControlSpec& design) {
    const auto cell = victoryTableCell(design.name);
    return cell && cell->column == VictoryColumn::EstimatedScore &&
           program.shownResults() != nullptr;
}

}  // namespace ombrel
