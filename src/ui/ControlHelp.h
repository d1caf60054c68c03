#pragma once
// What the window tells of a control beyond its value, as the program stands now: a tooltip
// that says what the control takes or shows, with its limits; the placeholder an empty history
// box shows (its place in the reading order); whether a result is out of date; and, for the
// results, the accessible description that says how they were reached.
//
// The limits come from where the program checks them: the calendar's first and last date,
// the 16- and 32-bit readings of the number texts, the estimate's own constants, and the data
// file's values of the chosen game. Nothing here changes the program.

#include <cstdint>
#include <string>

#include "ui/Layout.h"
#include "ui/OmbrelProgram.h"

namespace ombrel {

struct ControlHelp {
    std::string toolTip;      // lines separated by '\n', none longer than kToolTipLineLength;
                              // "" for a control that needs none
    std::string description;  // the accessible description; "" lets the tooltip stand for it
    std::string placeholder;  // shown in an empty text box
    bool outOfDate = false;   // a result that no longer matches the inputs: shown dimmed
};

// The first line of a result's tooltip and description while it is out of date.
inline constexpr std::string_view kOutOfDate = "Out of date";

// With `bestFinish` false, an estimate's help lacks its last line, the one that names the best
// finish date, which needs the finish plan: a view that shows new results first can add it once
// they are drawn, before any tooltip shows.
ControlHelp controlHelp(const OmbrelProgram& program, const ControlSpec& design,
                        bool bestFinish = true);

// The placeholder of controlHelp(program, design), which depends on the design alone: what an
// empty history box shows, before anything else of the help is needed.
std::string helpPlaceholder(const ControlSpec& design);

// What the help of the controls that follow the program depends on: the results shown and
// whether they are out of date, the chosen game and the current turn. A control's help is the
// same in two states that compare equal, so a view makes it again only when this changes; the
// help of every other control is fixed by the design.
struct HelpState {
    std::uint64_t calculations = 0;
    bool outOfDate = false;
    int16_t game = -1;
    int16_t turn = -1;
    int16_t year = 0;
    bool operator==(const HelpState&) const = default;
};
HelpState helpState(const OmbrelProgram& program);

// Whether the control's help follows HelpState: the results and the Final option.
bool helpFollowsState(const ControlSpec& design);
// Whether the control's help names a best finish, which controlHelp can leave out: the six
// estimates, once calculated.
bool helpNamesBestFinish(const OmbrelProgram& program, const ControlSpec& design);

}  // namespace ombrel
