/*
 * Holds the fixed design of the window as constant tables and hands it out by reference. A reader
 * takes the whole layout from windowLayout() or one control from controlSpec(), which searches the
 * same table by name. The plan button is kept apart from that table and has an accessor of its
 * own. The data is constant and lives for the whole run, so spans and references to it stay valid,
 * and no call has to come before another.
 */
#include "ui/Layout.h"

#include <array>
#include <stdexcept>
#include <string>

namespace ombrel {

namespace {

// Sizes and positions are in twips, 1440 to the inch, or 15 to a pixel at 96 dots per inch, so the
// width of 7440 comes to 496 pixels. The controls have to fit inside: the heading over the
// estimates ends at 5280 + 2055 = 7335, and fraTrend ends at 4320 + 2415 = 6735 of the height of
// 7035.
constexpr WindowSpec kWindow{"fOmbrel", "Ombrel", 7440, 7035, "MS Sans Serif", 8.25};

// One row a control: name, kind, container, {left, top, width, height}, caption or design text,
// tab number, and the style where it differs from the defaults.
// Rows of the victory table lie 360 twips apart from Top 1680; the history boxes form a grid of
// four columns and five rows inside fraTrend, numbered down each column.
// clang-format off
constexpr std::array<ControlSpec, 82> kControls{{
    {"Label1", ControlKind::Label, "", {0, 300, 495, 255}, "Turn:", 2, {.bold = true}},
    {"ddTurn", ControlKind::DropDownList, "", {600, 240, 1335, 315}, "", 0, {.tooltip = "Current Turn"}},
    {"Label2", ControlKind::Label, "", {1995, 315, 615, 255}, "Score:", 3, {.bold = true}},
    {"txtScore", ControlKind::TextBox, "", {2625, 240, 615, 285}, "10000", 1, {.alignment = Alignment::Right}},
    {"fraBaseFinal", ControlKind::Frame, "", {3360, 120, 1695, 510}, "", 4},
    {"optBase", ControlKind::OptionButton, "fraBaseFinal", {120, 240, 735, 195}, "Base", 5, {.initiallyChosen = true}},
    {"optFinal", ControlKind::OptionButton, "fraBaseFinal", {840, 240, 735, 195}, "Final", 6},
    {"cmdCalc", ControlKind::CommandButton, "", {6120, 240, 855, 255}, "Calculate", 80, {.role = ButtonRole::Default}},
    {"cmdCancel", ControlKind::CommandButton, "", {6120, 600, 855, 255}, "Cancel", 81, {.role = ButtonRole::Cancel}},
    {"Label3", ControlKind::Label, "", {0, 840, 615, 255}, "Game: ", 8, {.bold = true}},
    {"ddGame", ControlKind::DropDownList, "", {600, 840, 3975, 315}, "", 7},
    {"Label6", ControlKind::Label, "", {2280, 1440, 975, 255}, "Overrides", 30, {.bold = true, .alignment = Alignment::Centre}},
    {"Label8", ControlKind::Label, "", {3840, 1440, 1215, 255}, "Finish Dates", 37, {.bold = true}},
    {"Label16", ControlKind::Label, "", {5280, 1440, 2055, 255}, "Estimated Brell Scores", 54, {.bold = true}},
    {"Label4", ControlKind::Label, "", {240, 1680, 1095, 255}, "Conquest: ", 9},
    {"lblConquest", ControlKind::Label, "", {1320, 1680, 735, 255}, "", 10, {.border = true}},
    {"ddConquest", ControlKind::EditableDropDownList, "", {2280, 1680, 975, 315}, "Combo1", 23},
    {"ddConquestFinish", ControlKind::EditableDropDownList, "", {3840, 1680, 975, 315}, "Combo1", 31},
    {"Label10", ControlKind::Label, "", {5280, 1680, 1095, 255}, "Conquest: ", 38},
    {"lblConquestScore", ControlKind::Label, "", {6360, 1680, 615, 255}, "10000", 39, {.alignment = Alignment::Right, .border = true}},
    {"Label5", ControlKind::Label, "", {240, 2040, 1095, 255}, "Cultural 20K: ", 11},
    {"lbl20K", ControlKind::Label, "", {1320, 2040, 735, 255}, "", 12, {.border = true}},
    {"dd20K", ControlKind::EditableDropDownList, "", {2280, 2040, 975, 315}, "Combo1", 24},
    {"dd20KFinish", ControlKind::EditableDropDownList, "", {3840, 2040, 975, 315}, "Combo1", 32},
    {"Label14", ControlKind::Label, "", {5280, 2040, 1095, 255}, "Cultural 20K: ", 40},
    {"lbl20KScore", ControlKind::Label, "", {6360, 2040, 615, 255}, "10000", 41, {.alignment = Alignment::Right, .border = true}},
    {"Label7", ControlKind::Label, "", {240, 2400, 1095, 255}, "Cutural 100k: ", 13},
    {"lbl100K", ControlKind::Label, "", {1320, 2400, 735, 255}, "", 14, {.border = true}},
    {"dd100K", ControlKind::EditableDropDownList, "", {2280, 2400, 975, 315}, "Combo1", 25},
    {"dd100KFinish", ControlKind::EditableDropDownList, "", {3840, 2400, 975, 315}, "Combo1", 33},
    {"Label17", ControlKind::Label, "", {5280, 2400, 1095, 255}, "Cutural 100k: ", 42},
    {"lbl100KScore", ControlKind::Label, "", {6360, 2400, 615, 255}, "10000", 43, {.alignment = Alignment::Right, .border = true}},
    {"Label9", ControlKind::Label, "", {240, 2760, 1095, 255}, "Diplomatic: ", 15},
    {"lblDiplomatic", ControlKind::Label, "", {1320, 2760, 735, 255}, "", 16, {.border = true}},
    {"ddDiplomatic", ControlKind::EditableDropDownList, "", {2280, 2760, 975, 315}, "Combo1", 26},
    {"ddDiplomaticFinish", ControlKind::EditableDropDownList, "", {3840, 2760, 975, 315}, "Combo1", 34},
    {"Label19", ControlKind::Label, "", {5280, 2760, 1095, 255}, "Diplomatic: ", 44},
    {"lblDiplomaticScore", ControlKind::Label, "", {6360, 2760, 615, 255}, "10000", 45, {.alignment = Alignment::Right, .border = true}},
    {"Label11", ControlKind::Label, "", {240, 3120, 1095, 255}, "Domination: ", 17},
    {"lblDomination", ControlKind::Label, "", {1320, 3120, 735, 255}, "", 18, {.border = true}},
    {"ddDomination", ControlKind::EditableDropDownList, "", {2280, 3120, 975, 315}, "Combo1", 27},
    {"ddDominationFinish", ControlKind::EditableDropDownList, "", {3840, 3120, 975, 315}, "Combo1", 35},
    {"Label21", ControlKind::Label, "", {5280, 3120, 1095, 255}, "Domination: ", 46},
    {"lblDominationScore", ControlKind::Label, "", {6360, 3120, 615, 255}, "10000", 47, {.alignment = Alignment::Right, .border = true}},
    {"Label13", ControlKind::Label, "", {240, 3480, 1095, 255}, "Space Race: ", 19},
    {"lblSpace", ControlKind::Label, "", {1320, 3480, 735, 255}, "", 20, {.border = true}},
    {"ddSpace", ControlKind::EditableDropDownList, "", {2280, 3480, 975, 315}, "Combo1", 28},
    {"ddSpaceFinish", ControlKind::EditableDropDownList, "", {3840, 3480, 975, 315}, "Combo1", 36},
    {"Label23", ControlKind::Label, "", {5280, 3480, 1095, 255}, "Space Race: ", 48},
    {"lblSpaceScore", ControlKind::Label, "", {6360, 3480, 615, 255}, "10000", 49, {.alignment = Alignment::Right, .border = true}},
    {"Label15", ControlKind::Label, "", {240, 3840, 1095, 255}, "Max Score: ", 21},
    {"lblMaxScore", ControlKind::Label, "", {1320, 3840, 735, 255}, "10000", 22, {.alignment = Alignment::Right, .border = true}},
    {"txtMaxScore", ControlKind::TextBox, "", {2280, 3840, 735, 285}, "10000", 29, {.alignment = Alignment::Right}},
    {"lblHistograph", ControlKind::Label, "", {5280, 3840, 1095, 255}, "Histograph: ", 50},
    {"lblHistographScore", ControlKind::Label, "", {6360, 3840, 615, 255}, "10000", 51, {.alignment = Alignment::Right, .border = true}},
    {"Label12", ControlKind::Label, "", {5280, 4560, 1095, 255}, "Base Score: ", 52},
    {"lblBaseScore", ControlKind::Label, "", {6360, 4560, 615, 255}, "10000", 53, {.alignment = Alignment::Right, .border = true}},
    {"Label18", ControlKind::Label, "", {5280, 5040, 1095, 255}, "Growth Trend: ", 66},
    {"lblGrowth", ControlKind::Label, "", {6360, 5040, 615, 255}, "10000", 67, {.alignment = Alignment::Right, .border = true}},
    {"Label24", ControlKind::Label, "", {5280, 5400, 1095, 375}, "Override Growth Trend: ", 68, {.wordWrap = true}},
    {"txtOvrGrowth", ControlKind::TextBox, "", {6360, 5520, 645, 270}, "10000", 79, {.alignment = Alignment::Right}},
    {"fraTrend", ControlKind::Frame, "", {240, 4320, 3735, 2415}, "Score History", 55, {.bold = true}},
    {"txtTurnScore(0)", ControlKind::TextBox, "fraTrend", {240, 360, 615, 285}, "10000", 56, {.alignment = Alignment::Right}},
    {"txtTurnScore(1)", ControlKind::TextBox, "fraTrend", {240, 720, 615, 285}, "10000", 57, {.alignment = Alignment::Right}},
    {"txtTurnScore(2)", ControlKind::TextBox, "fraTrend", {240, 1080, 615, 285}, "10000", 58, {.alignment = Alignment::Right}},
    {"txtTurnScore(3)", ControlKind::TextBox, "fraTrend", {240, 1440, 615, 285}, "10000", 59, {.alignment = Alignment::Right}},
    {"txtTurnScore(4)", ControlKind::TextBox, "fraTrend", {240, 1800, 615, 285}, "10000", 60, {.alignment = Alignment::Right}},
    {"txtTurnScore(5)", ControlKind::TextBox, "fraTrend", {1080, 360, 615, 285}, "10000", 61, {.alignment = Alignment::Right}},
    {"txtTurnScore(6)", ControlKind::TextBox, "fraTrend", {1080, 720, 615, 285}, "10000", 62, {.alignment = Alignment::Right}},
    {"txtTurnScore(7)", ControlKind::TextBox, "fraTrend", {1080, 1080, 615, 285}, "10000", 63, {.alignment = Alignment::Right}},
    {"txtTurnScore(8)", ControlKind::TextBox, "fraTrend", {1080, 1440, 615, 285}, "10000", 64, {.alignment = Alignment::Right}},
    {"txtTurnScore(9)", ControlKind::TextBox, "fraTrend", {1080, 1800, 615, 285}, "10000", 65, {.alignment = Alignment::Right}},
    {"txtTurnScore(10)", ControlKind::TextBox, "fraTrend", {1920, 360, 615, 285}, "10000", 69, {.alignment = Alignment::Right}},
    {"txtTurnScore(11)", ControlKind::TextBox, "fraTrend", {1920, 720, 615, 285}, "10000", 70, {.alignment = Alignment::Right}},
    {"txtTurnScore(12)", ControlKind::TextBox, "fraTrend", {1920, 1080, 615, 285}, "10000", 71, {.alignment = Alignment::Right}},
    {"txtTurnScore(13)", ControlKind::TextBox, "fraTrend", {1920, 1440, 615, 285}, "10000", 72, {.alignment = Alignment::Right}},
    {"txtTurnScore(14)", ControlKind::TextBox, "fraTrend", {1920, 1800, 615, 285}, "10000", 73, {.alignment = Alignment::Right}},
    {"txtTurnScore(15)", ControlKind::TextBox, "fraTrend", {2760, 360, 615, 285}, "10000", 74, {.alignment = Alignment::Right}},
    {"txtTurnScore(16)", ControlKind::TextBox, "fraTrend", {2760, 720, 615, 285}, "10000", 75, {.alignment = Alignment::Right}},
    {"txtTurnScore(17)", ControlKind::TextBox, "fraTrend", {2760, 1080, 615, 285}, "10000", 76, {.alignment = Alignment::Right}},
    {"txtTurnScore(18)", ControlKind::TextBox, "fraTrend", {2760, 1440, 615, 285}, "10000", 77, {.alignment = Alignment::Right}},
    {"txtTurnScore(19)", ControlKind::TextBox, "fraTrend", {2760, 1800, 615, 285}, "10000", 78, {.alignment = Alignment::Right}},
}};
// clang-format on

constexpr ControlSpec kPlanButton{
    "cmdPlan", ControlKind::CommandButton, "", {6120, 960, 855, 255}, "&Plan\u2026", 82};

}  // namespace

// Returns the one constant object, not a copy, so a caller may keep the reference.
const WindowSpec& windowSpec() {
    return kWindow;
}

// The rows are not in tab order: cmdCalc stands eighth but has tab number 80. A control that names
// a container is placed from that frame's corner: txtTurnScore(0) at 240, 360 in fraTrend, itself
// at 240, 4320, lies at 480, 4680 in the window. Both frames come before the controls they hold.
// The tab numbers run from 0 to 81 without a gap or a repeat, so a new control needs a number that
// is not taken.
std::span<const ControlSpec> windowLayout() {
    return kControls;
}

// Compares whole names, capitals included; a history box is found under its name with the index,
// such as "txtTurnScore(13)". That box sits in column 13 / 5 = 2 and row 13 % 5 = 3, counted from
// 0, hence Left 240 + 2 x 840 = 1920 and Top 360 + 3 x 360 = 1440. Its tab number is 72 rather
// than 56 + 13 = 69, because 66 to 68 go to labels of the growth trend between boxes 9 and 10.
const ControlSpec& controlSpec(std::string_view name) {
    // The table's length is written out as 82 and has to change with its rows. One row too many
    // does not compile, while one too few leaves a last entry with an empty name, which this loop
    // and the callers of windowLayout() would meet like the others. Style fields in a row must
    // keep the order of their declaration, as designated initialisers require.
    for (const ControlSpec& design : kControls) {
        if (design.name == name) {
            // Names do not repeat in the table, so the first match is the only one.
            return design;
        }
    }
    // A wrong name ends in an exception rather than an empty design, so a caller need not test the
    // result. The name "cmdPlan" lands here too, as that button is not in the table searched.
    throw std::out_of_range("no control is named " + std::string(name));
}

// Continues the column of the two command buttons, whose tops are 240 and 600, with the same step
// of 360 and the same Left and size, and takes tab number 82, the next after the table's highest.
// Code that goes through windowLayout() does not meet this button and has to ask for it here. In
// its caption the ampersand marks P as the shortcut letter, as Qt reads button texts.
const ControlSpec& planButtonSpec() {
    return kPlanButton;
}

}  // namespace ombrel
