#pragma once
// What a screen reader says about each control of the window: a name that tells what the
// control is and, where it helps, a description. It does not say what the control holds: the
// value is the control's own text, so a new value never renames a control.
//
// The names follow the layout rather than being written out per widget. A control of the
// victory table is named after its row's condition and its column's role ("Conquest finish
// date"); another control after the caption that stands beside it ("Base score"); a button
// after its own caption; a history box after its frame and its place in the reading order
// ("Score history 6"). Captions are spoken as a person reads them out: the third row shows
// "Cutural 100k: " on screen and is spoken "Cultural 100K", "Max Score: " is "Maximum score".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/Layout.h"

namespace ombrel {

struct AccessibleText {
    std::string name;
    std::string description;  // "" where the name says enough
};

// The name and description of `design` for each control that takes the focus or shows a value:
// the text boxes, lists, option and command buttons and the value labels (the labels with a
// border). Nothing for the caption labels and frames, whose caption already is their name.
std::optional<AccessibleText> accessibleText(const ControlSpec& design);

// The caption label that stands beside the control named `controlName` and says what it is,
// or "" when none does.
std::string_view captionBeside(std::string_view controlName);

// Where a control of the victory table stands: its row (0 conquest ... 5 space race) and its
// column, left to right. Nothing for a control outside the table.
enum class VictoryColumn {
    RowCaption,
    ReferenceDate,
    OverrideDate,
    FinishDate,
    ResultCaption,
    EstimatedScore
};
struct VictoryTableCell {
    std::size_t row;
    VictoryColumn column;
};
std::optional<VictoryTableCell> victoryTableCell(std::string_view controlName);
// The name of the control in a cell of the victory table ("lblSpaceScore").
std::string_view victoryTableControl(VictoryTableCell cell);
// A row's condition as speech says it: "Conquest", "Cultural 100K", "Space Race".
std::string_view spokenConditionName(std::size_t row);

}  // namespace ombrel
