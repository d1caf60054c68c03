#pragma once
// Drives the program as a user would, from a script of plain commands, for tests and for anyone
// reproducing a report: without a screen, or through the real Qt window (see ScenarioDriver).
//
//   pick LIST N        the user picks item N of a drop-down list
//   type BOX TEXT      the user types TEXT into a text box, character by character
//                      (\b backspace, \xHH the character with that code, \\ a backslash)
//   paste BOX TEXT     the user pastes TEXT at the end of the box's text: no key filter sees it
//                      (the same escapes as type)
//   clear BOX          the user empties the box without typing
//   edit LIST TEXT     the user types TEXT into a list's edit field and commits it
//   option NAME        the user chooses optBase or optFinal
//   click cmdCalc      "Calculate"; click cmdCancel: "Cancel", which prints "ended" and stops
//   dump               prints the state, one NAME<TAB>VALUE line each, then "end"
//   expect NAME VALUE  checks one of the dumped values (or any label, box, list or option, or
//                      the note: "CONTROL: TEXT", a line break in it given as \x0a)
//   explain NAME       prints what the window tells of a control beyond its value: its tooltip,
//                      one "tooltip<TAB>LINE" line each, its placeholder, then "end"
//   plan NAME          prints the finish plan of a result label's condition: one
//                      "TURN<TAB>DATE<TAB>ESTIMATE" line a finish turn ("-" for none), then
//                      "best<TAB>TURN<TAB>DATE<TAB>ESTIMATE", with "<TAB>limit" when the best
//                      is the last date within a limit ("best<TAB>none" when no turn has an
//                      estimate), then "end"; "none" and "end" before any calculation
// Blank lines and lines starting with '#' are skipped. Only dump, explain, plan and "ended" write
// to the output; diagnostics go to the error stream.

#include <filesystem>
#include <istream>
#include <ostream>

#include "ScenarioDriver.h"

namespace ombrel {

enum ScenarioExit {
    kScenarioPassed = 0,        // every line ran and every expect held
    kScenarioExpectFailed = 1,  // an expect did not hold
    kScenarioError = 2,         // a script error, or the data file could not be loaded
};

// Starts the program through `driver`, then runs the script's lines in order.
int runScenario(ScenarioDriver& driver, std::istream& script, std::ostream& out, std::ostream& err);

// The same without a screen, on the window model loaded from `dataFile`.
int runScenario(const std::filesystem::path& dataFile, std::istream& script, std::ostream& out,
                std::ostream& err);

}  // namespace ombrel
