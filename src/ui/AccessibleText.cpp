/*
 * Supplies the names and descriptions that speech gives to controls, using constant tables
 * searched by exact control name. accessibleText first drops controls that neither take focus nor
 * show a value, then uses the caption of a button, then tries the history boxes, and last the two
 * tables. The victory-table functions translate between a control's name and its row and column,
 * and captionBeside finds the label next to a value. A name that is not found gives nullopt or an
 * empty view.
 */
#include "ui/AccessibleText.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace ombrel {

namespace {

// The victory table's columns, left to right.
enum Column : std::size_t {
    // These values index the controls of a row and are cast to and from VictoryColumn, so both
    // enumerations must keep the same order.
    kRowCaption,
    kReferenceDate,
    kOverrideDate,
    kFinishDate,
    kResultCaption,
    kEstimatedScore,
    // Not a column but their count, which sizes the arrays and ends the loops.
    kColumns
};

// What the controls of a column hold, as speech says it; the caption columns hold no value.
constexpr std::array<std::string_view, kColumns> kColumnRoles{
    "", "reference date", "override date", "finish date", "", "estimated Brell score"};

struct VictoryTableRow {
    std::string_view condition;  // the row's caption as speech says it
    // Indexed by Column. A renamed control must be renamed here too, or its lookups find nothing.
    std::array<std::string_view, kColumns> controls;
};

// clang-format off
constexpr std::array<VictoryTableRow, 6> kVictoryTable{{
    {"Conquest", {"Label4", "lblConquest", "ddConquest", "ddConquestFinish", "Label10", "lblConquestScore"}},
    {"Cultural 20K", {"Label5", "lbl20K", "dd20K", "dd20KFinish", "Label14", "lbl20KScore"}},
    {"Cultural 100K", {"Label7", "lbl100K", "dd100K", "dd100KFinish", "Label17", "lbl100KScore"}},
    {"Diplomatic", {"Label9", "lblDiplomatic", "ddDiplomatic", "ddDiplomaticFinish", "Label19", "lblDiplomaticScore"}},
    {"Domination", {"Label11", "lblDomination", "ddDomination", "ddDominationFinish", "Label21", "lblDominationScore"}},
    {"Space Race", {"Label13", "lblSpace", "ddSpace", "ddSpaceFinish", "Label23", "lblSpaceScore"}},
}};
// clang-format on

// In each row, the caption column that stands beside a value column.
constexpr std::array<std::pair<Column, Column>, 2> kCaptionedColumns{{
    {kRowCaption, kReferenceDate},
    {kResultCaption, kEstimatedScore},
}};

// The controls outside the victory table, each named after its caption as speech says it. The
// maximum-score row shows the game's maximum, then the user's own to the right of it.
struct CaptionedControl {
    std::string_view control;
    std::string_view caption;  // the label beside it, "" when it stands apart
    std::string_view name;
};

constexpr std::array<CaptionedControl, 9> kCaptionedControls{{
    {"ddTurn", "Label1", "Current turn"},
    {"txtScore", "Label2", "Score"},
    {"ddGame", "Label3", "Game"},
    {"lblMaxScore", "Label15", "Maximum score (game)"},
    {"txtMaxScore", "", "Maximum score"},
    {"lblHistographScore", "lblHistograph", "Histograph score"},
    {"lblBaseScore", "Label12", "Base score"},
    {"lblGrowth", "Label18", "Growth trend"},
    {"txtOvrGrowth", "Label24", "Override growth trend"},
}};

constexpr std::string_view kHistoryArray = "txtTurnScore(";
// The trailing space separates the name from the number appended to it.
constexpr std::string_view kHistoryName = "Score history ";
constexpr std::string_view kHistoryDescription =
    "Past scores from the oldest, read down each column: 1 to 5 in the first column, 6 to 10 "
    "in the second, 11 to 15 in the third and 16 to 20 in the fourth";
constexpr std::string_view kScoreReadingDescription =
    "Whether the score is a base score or a final score";

bool takesFocusOrShowsValue(const ControlSpec& design) {
    switch (design.kind) {
        case ControlKind::Label:
            // Only a bordered label counts as showing a value; one without a border gets no
            // accessible text, even when a table lists it.
            return design.style.border;
        case ControlKind::Frame:
            return false;
        case ControlKind::TextBox:
        case ControlKind::DropDownList:
        case ControlKind::EditableDropDownList:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
            break;
    }
    return true;
}

// The index of a history box named "txtTurnScore(i)".
std::optional<int> historyIndex(std::string_view name) {
    // The prefix ends in "(" and the name in ")", so the name is longer than the prefix and the
    // length below cannot go under zero. For "txtTurnScore(12)" it is 16 - 13 - 1 = 2, leaving
    // "12".
    if (!name.starts_with(kHistoryArray) || !name.ends_with(')')) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(kHistoryArray.size(), name.size() - kHistoryArray.size() - 1);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The number must fill the brackets: "()" and a number too large for int give an error, while
    // "(1x)" stops before the end.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return index;
}

std::optional<std::string> derivedName(std::string_view control) {
    for (const VictoryTableRow& row : kVictoryTable) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            // Caption columns have an empty role and are passed over, so "Label5" gets no name,
            // while "dd20K" in row 1, column 2 becomes "Cultural 20K override date".
            if (row.controls[column] == control && !kColumnRoles[column].empty()) {
                return std::string(row.condition) + " " + std::string(kColumnRoles[column]);
            }
        }
    }
    for (const CaptionedControl& captioned : kCaptionedControls) {
        if (captioned.control == control) {
            return std::string(captioned.name);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<AccessibleText> accessibleText(const ControlSpec& design) {
    if (!takesFocusOrShowsValue(design)) {
        return std::nullopt;
    }
    switch (design.kind) {
        case ControlKind::OptionButton:
            // Every option button gets this same description, whatever its name.
            return AccessibleText{std::string(design.caption),
                                  std::string(kScoreReadingDescription)};
        case ControlKind::CommandButton:
            return AccessibleText{std::string(design.caption), {}};
        default:
            break;
    }
    // Numbered from 1 in the order the scores are read.
    if (const std::optional<int> box = historyIndex(design.name)) {
        // "txtTurnScore(4)" becomes "Score history 5", the last box of the first column in the
        // description.
        return AccessibleText{std::string(kHistoryName) + std::to_string(*box + 1),
                              std::string(kHistoryDescription)};
    }
    if (std::optional<std::string> name = derivedName(design.name)) {
        return AccessibleText{std::move(*name), {}};
    }
    return std::nullopt;
}

// Finds caption controls as well as values: "Label14" is row 1, column 4.
std::optional<VictoryTableCell> victoryTableCell(std::string_view controlName) {
    for (std::size_t row = 0; row < kVictoryTable.size(); ++row) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            if (kVictoryTable[row].controls[column] == controlName) {
                return VictoryTableCell{row, static_cast<VictoryColumn>(column)};
            }
        }
    }
    return std::nullopt;
}

std::string_view victoryTableControl(VictoryTableCell cell) {
    // The reverse of victoryTableCell. at() throws std::out_of_range for a row or column outside
    // the table instead of reading past it.
    return kVictoryTable.at(cell.row).controls.at(static_cast<std::size_t>(cell.column));
}

std::string_view spokenConditionName(std::size_t row) {
    return kVictoryTable.at(row).condition;
}

// In the victory table only reference dates and scores have a caption beside them: "lbl20KScore"
// gives "Label14", but "dd20K" matches neither loop and gives an empty view. "txtMaxScore" is
// listed with an empty caption, so a caller cannot tell it from an unknown name. The views point
// at string literals and stay valid for the whole run.
std::string_view captionBeside(std::string_view controlName) {
    for (const VictoryTableRow& row : kVictoryTable) {
        for (const auto& [caption, value] : kCaptionedColumns) {
            if (row.controls[value] == controlName) {
                return row.controls[caption];
            }
        }
    }
    for (const CaptionedControl& captioned : kCaptionedControls) {
        if (captioned.control == controlName) {
            return captioned.caption;
        }
    }
    return {};
}

}  // namespace ombrel
