#pragma once
// The whole program without a screen: the window fOmbrel, the module Code, and the window's
// handlers wired into the controls.
//
// Architecture: the window model holds every control's state; the handlers here react to the
// model's events (load, clicks, key presses) and call the module's procedures, which read and
// write the controls through pure functions of the core. Setting a list's index from code runs
// that list's click handler inside the setting, so handlers nest (load -> game -> finish guard).
// A view (the Qt window, the scenario runner, a test) drives the model as a user would and
// mirrors it; it never runs a handler itself. Each instance is a fresh program.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "estimate/FinishPlan.h"
#include "estimate/VictoryEstimate.h"
#include "gamedata/GameDataReader.h"
#include "ui/Code.h"
#include "ui/PlanText.h"
#include "ui/WindowModel.h"

namespace ombrel {

class OmbrelProgram {
  public:
    explicit OmbrelProgram(std::filesystem::path gameDataFile);
    OmbrelProgram(const OmbrelProgram&) = delete;
    OmbrelProgram& operator=(const OmbrelProgram&) = delete;

    WindowModel fOmbrel;
    Code code;

    // The start-up sequence. Fails, with the table left empty, when the game data file cannot
    // be read; the program then does not start.
    std::expected<void, GameDataError> formLoad();
    // The same with the game data file already read (readGameDataFile(code.gameDataFile())).
    std::expected<void, GameDataError> formLoad(std::expected<GameTable, GameDataError> read);

    // A text typed into the edit field of an override or finish list is committed (Enter, or
    // the focus leaving the list): a text equal to one of the list's items, ignoring case and
    // surrounding spaces, selects that item as a user pick would; any other text beeps, says
    // why in a note and changes nothing, so the field shows the selected item again. False when
    // it was refused.
    bool commitTypedText(DropDownList& list, std::string_view text);

    // What the Calculate handler reads from the window, as it would read it now.
    CalculationInputs readInputs() const;

    // The results the window shows and how they were reached: nothing before the first
    // Calculate that wrote them.
    const CalculationResults* shownResults() const;
    // The inputs those results were calculated from, as the next Calculate would read them.
    std::optional<CalculationInputs> shownInputs() const;
    // True when the window shows results and an input the calculation reads has changed since
    // they were calculated: the next Calculate would read other inputs. The results stay.
    bool resultsOutOfDate() const;
    // The finish plan of the shown results: for each condition, the estimate at every finish
    // turn from the current turn on, all else as that calculation had it. Nothing before the
    // first Calculate that wrote results; out of date with them. Worked out when first asked
    // for after a Calculate and kept until the next one. The Qt window asks once the results of
    // a Calculate are drawn, for the result labels' tooltips name each condition's best finish
    // (or sooner, when a tooltip or the plan window is shown); the headless runner only when a
    // command shows the plan.
    const FinishPlan* finishPlan() const;
    // What the plan was worked out from, as the saved chart's caption says it: the game as its
    // list showed it at the calculation, the score and the growth rate. Nothing before the first
    // Calculate that wrote results.
    std::optional<PlanContext> planContext() const;
    // Counts the calculations carried out, for the views that follow the shown results.
    std::uint64_t calculationCount() const { return calculationCount_; }

  private:
    struct ShownCalculation {
        CalculationInputs inputs;  // as the next Calculate would read them, had nothing changed
        CalculationResults results;
        std::string gameName;  // the game list's text at the calculation
    };

    void ddGameClick();
    void ddTurnClick();
    void finishGuard(DropDownList& finishList);
    void sayWhyTheFinishGuardBeeped(const DropDownList& finishList, int16_t turn);
    bool digitFilter(std::string_view box, int characterCode);
    bool decimalFilter(std::string_view box, int characterCode);
    // Beeps at a character the filter of `box` swallowed, and the first time in a typing run
    // says why beside the box.
    void refuseTypedCharacter(std::string_view box, bool takesPoint, int characterCode);
    void cmdCalcClick();
    void cmdCancelClick();

    std::optional<ShownCalculation> shown_;
    mutable std::optional<FinishPlan> plan_;  // of shown_, once asked for
    std::uint64_t calculationCount_ = 0;
    // A finish guard runs once more inside itself; only the outer run says why it beeped.
    int finishGuardDepth_ = 0;
    bool movingUpToTurn_ = false;  // the current-turn handler is moving a finish list
    // The finish lists the last line of the note speaks of, so that the guards of one action
    // that say the same say it in one line; valid while the note is at noteRevision.
    struct GuardLine {
        bool movedUp = false;
        std::vector<std::string_view> conditions;
        std::uint64_t noteRevision = 0;
    };
    GuardLine guardLine_;
};

}  // namespace ombrel
