#pragma once
// How a scenario reaches the program: each action of the script as a user performs it, and each
// value read back. The runner (ScenarioRunner) reads the script, checks every name and argument,
// prints the dump and judges the expects, the same for every driver; a driver only performs.
//
// Two drivers: the headless one drives the window model directly, the window one drives the
// real Qt window through Qt's events and reads the values back from its widgets. For the same
// script they must give the same output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// The name of the note among the values, and its value: "CONTROL: TEXT", the text's lines
// separated by line feeds as they are; "" while no note shows.
inline constexpr std::string_view kNoteValue = "note";
std::string noteValue(std::string_view control, std::string_view text);

class ScenarioDriver {
  public:
    virtual ~ScenarioDriver() = default;

    // Loads the data file and starts the program; the data file's error when it cannot.
    virtual std::optional<std::string> start() = 0;

    // The user picks item `index` of a drop-down list.
    virtual void pick(std::string_view list, int index) = 0;
    // The user types `text` into an override or finish list's edit field and commits it. The
    // text holds no control character.
    virtual void edit(std::string_view list, std::string_view text) = 0;
    // The user types these characters at the end of a text box, each through its key filter.
    virtual void type(std::string_view box, const std::vector<char32_t>& characters) = 0;
    // The user pastes `text` (UTF-8) at the end of a text box.
    virtual void paste(std::string_view box, std::string_view text) = 0;
    // The user empties a text box without typing a character.
    virtual void clear(std::string_view box) = 0;
    // The user chooses optBase or optFinal.
    virtual void choose(std::string_view option) = 0;
    // The user presses cmdCalc or cmdCancel.
    virtual void click(std::string_view button) = 0;

    // The number of items the user can pick from in a list.
    virtual int itemCount(std::string_view list) = 0;
    // The shown value of a control: a list's selected index, a label's caption, a text box's
    // text, "1" or "0" for an option button; or CurGame, CurYear, the number of beeps, or the
    // note (see noteValue).
    virtual std::string value(std::string_view name) = 0;
    // What the window tells of the control beyond its value: its tooltip, and the placeholder
    // an empty text box shows ("" for none).
    struct Explanation {
        std::string toolTip;
        std::string placeholder;
    };
    virtual Explanation explain(std::string_view name) = 0;
    // The finish plan of a result label's condition, as the window shows it: the estimate at
    // each finish turn ("" where it has none) and the best finish; nothing before any
    // calculation.
    struct PlanRow {
        int turn = 0;
        std::string date;
        std::string estimate;
    };
    struct ShownPlan {
        std::vector<PlanRow> rows;
        std::optional<PlanRow> best;
        // The best finish is the last date within a limit, not a peak of the estimates.
        bool bestAtLimit = false;
    };
    virtual std::optional<ShownPlan> plan(std::string_view resultLabel) = 0;
    // True once the program has ended.
    virtual bool ended() const = 0;
};

}  // namespace ombrel
