#pragma once
// What the window tells of a control beyond its value, as the program stands now: a tooltip
// that says what the control takes or shows, with its limits; the placeholder an empty history
// box shows (its place in the reading order); whether a result is out of date; and, for the
// results, the accessible description that says how they were reached.
//
// The limits come from where the program checks them: the calendar's first and last date,
// the 16- and 32-bit readings of the number texts, the estimate's own constants, and the data
// file's values of the chosen game. Nothing here changes the program.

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

ControlHelp controlHelp(const OmbrelProgram& program, const ControlSpec& design);

}  // namespace ombrel
