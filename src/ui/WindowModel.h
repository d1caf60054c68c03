#pragma once
// The headless window fOmbrel: its 82 controls under their design names, with the design
// texts of the layout table, and the window-level services the handlers use (the beep,
// ending the program, moving the focus, and a note in words beside a control).
//
// It holds state and nothing else: the handlers that give the controls their behaviour are
// wired in by OmbrelProgram, and the Qt window draws it. Anything that needs a control by
// name (the Qt window, the scenario runner) looks it up here.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "estimate/GrowthTrend.h"
#include "ui/Controls.h"

namespace ombrel {

// A frame only groups controls; it holds no state the logic reads.
struct Frame {};

using ControlRef =
    std::variant<Label*, TextBox*, DropDownList*, OptionButton*, CommandButton*, Frame*>;

class WindowModel {
  public:
    WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // Top rows.
    Label Label1, Label2, Label3;
    DropDownList ddTurn;
    TextBox txtScore;
    Frame fraBaseFinal;
    OptionButton optBase, optFinal;
    CommandButton cmdCalc, cmdCancel;
    DropDownList ddGame;

    // The victory table: headings, then per row its caption, reference label, override list,
    // finish list, result caption and result label.
    Label Label6, Label8, Label16;
    Label Label4, lblConquest, Label10, lblConquestScore;
    Label Label5, lbl20K, Label14, lbl20KScore;
    Label Label7, lbl100K, Label17, lbl100KScore;
    Label Label9, lblDiplomatic, Label19, lblDiplomaticScore;
    Label Label11, lblDomination, Label21, lblDominationScore;
    Label Label13, lblSpace, Label23, lblSpaceScore;
    DropDownList ddConquest, dd20K, dd100K, ddDiplomatic, ddDomination, ddSpace;
    DropDownList ddConquestFinish, dd20KFinish, dd100KFinish, ddDiplomaticFinish,
        ddDominationFinish, ddSpaceFinish;

    // Maximum score, histograph, base score and growth trend.
    Label Label15, lblMaxScore, lblHistograph, lblHistographScore;
    TextBox txtMaxScore;
    Label Label12, lblBaseScore, Label18, lblGrowth, Label24;
    TextBox txtOvrGrowth;

    // The score history.
    Frame fraTrend;
    std::array<TextBox, kHistoryBoxes> txtTurnScore;

    // The control named `name` ("ddTurn", "txtTurnScore(7)"), or nothing for an unknown name.
    std::optional<ControlRef> control(std::string_view name);
    // The name of a control of this window, "" for any other object.
    std::string nameOf(const Control& control);

    // A note in words beside a control: why the user's action was refused or corrected, or what
    // a calculation left out. It stays until the user's next action, which the view that runs
    // the window reports with clearNote().
    struct Note {
        std::string control;  // the control it stands beside: the first one an action named
        std::string text;     // one line for each thing said during the action

        friend bool operator==(const Note&, const Note&) = default;
    };
    const std::optional<Note>& note() const { return note_; }
    // Counts the note's changes, for the views that mirror it.
    std::uint64_t noteRevision() const { return noteRevision_; }
    // Says `text` beside the control; during the same action, as a further line of the note.
    void showNote(std::string_view controlName, std::string_view text);
    // Puts `text` in place of the note's last line, which says the same of fewer controls.
    void replaceLastNoteLine(std::string_view text);
    // The user's next action begins: the note goes.
    void clearNote();

    // The same, said by whoever runs the window, at each key, mouse press or wheel turn. A key
    // typed into the text box named `typingInto` goes on with the typing run in that box; any
    // other action ends the run.
    void userActionBegins(std::string_view typingInto = {});
    // True the first time in the typing run into `box` that a refusal of `kind` (0 to 31) is to
    // be said: a run says each kind once, not at every key.
    bool firstInTypingRun(std::string_view box, int kind);

    // Window services, connected by whoever runs the window (the Qt window, a test).
    std::function<void()> beepSink;
    std::function<void()> endProgramSink;
    std::function<void(std::string_view controlName)> focusSink;

    void beep();
    void endProgram();
    void requestFocus(std::string_view controlName);

  private:
    std::optional<ControlRef> lookUp(std::string_view name);
    template <typename Visit>
    void forEachNamed(Visit visit);

    std::optional<Note> note_;
    std::uint64_t noteRevision_ = 0;
    struct TypingRun {
        std::string box;
        std::uint32_t said = 0;  // one bit for each kind of refusal said
    };
    TypingRun typingRun_;
};

}  // namespace ombrel
