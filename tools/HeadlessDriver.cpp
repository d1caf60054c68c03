/*
 * Performs a scenario's actions straight on an OmbrelProgram's controls and reads their state back
 * as text. Each action calls actionBegins before it touches the control, so the model learns of
 * the press first; the queries leave that call out. Control names are looked up and dereferenced
 * untested, so a caller must pass names that exist and have the right kind, as ScenarioRunner
 * makes sure before it calls.
 */
#include "HeadlessDriver.h"

#include "ProgramState.h"
#include "calendar/TurnCalendar.h"
#include "gamedata/TextEncoding.h"
#include "ui/AccessibleText.h"
#include "ui/ControlHelp.h"
#include "ui/Layout.h"

namespace ombrel {

HeadlessDriver::HeadlessDriver(const std::filesystem::path& dataFile)
    : dataFile_(dataFile), program_(dataFile) {
    // Both sinks capture this, so the driver has to stay at one address while program_ can call
    // them. They are set in the body, when beeps_ and ended_, declared after program_, already
    // hold their starting values.
    program_.fOmbrel.beepSink = [this] { ++beeps_; };
    program_.fOmbrel.endProgramSink = [this] { ended_ = true; };
}

std::optional<std::string> HeadlessDriver::start() {
    return startProgram(program_, dataFile_);
}

void HeadlessDriver::pick(std::string_view list, int index) {
    actionBegins();
    control<DropDownList>(list).userPick(index);
}

void HeadlessDriver::edit(std::string_view list, std::string_view text) {
    actionBegins();
    program_.commitTypedText(control<DropDownList>(list), text);
}

void HeadlessDriver::type(std::string_view box, const std::vector<char32_t>& characters) {
    // The click into the box ends what went before; each key then goes on with the typing run.
    actionBegins();
    TextBox& typedInto = control<TextBox>(box);
    for (const char32_t character : characters) {
        program_.fOmbrel.userActionBegins(box);
        typedInto.typeAtEnd(static_cast<int>(character));
    }
}

void HeadlessDriver::paste(std::string_view box, std::string_view text) {
    actionBegins();
    // A paste reaches the box without passing its key filter.
    TextBox& pastedInto = control<TextBox>(box);
    // The box's whole text is set again with the addition at its end: pasting "5" where "12"
    // stands hands setText "125".
    pastedInto.setText(pastedInto.text() + std::string(text));
}

void HeadlessDriver::clear(std::string_view box) {
    actionBegins();
    control<TextBox>(box).setText("");
}

void HeadlessDriver::choose(std::string_view option) {
    actionBegins();
    control<OptionButton>(option).choose();
}

void HeadlessDriver::click(std::string_view button) {
    actionBegins();
    control<CommandButton>(button).click();
}

int HeadlessDriver::itemCount(std::string_view list) {
    return control<DropDownList>(list).itemCount();
}

ScenarioDriver::Explanation HeadlessDriver::explain(std::string_view name) {
    const ControlHelp help = controlHelp(program_, controlSpec(name));
    return {help.toolTip, help.placeholder};
}

std::optional<ScenarioDriver::ShownPlan> HeadlessDriver::plan(std::string_view resultLabel) {
    const FinishPlan* plan = program_.finishPlan();
    if (plan == nullptr) {
        return std::nullopt;
    }
    // The same row number picks the estimates and the entry of plan->conditions below. The cell is
    // not tested for absence, so the label must be one that the victory table knows.
    const std::size_t row = victoryTableCell(resultLabel)->row;
    // A turn without an estimate still gives a row, with an empty string, which keeps it apart
    // from an estimate of 0.
    const auto rowAt = [&](int turn) {
        const std::optional<int64_t> estimate = plan->estimate(row, turn);
        return PlanRow{turn, program_.code.TurnDates.at(static_cast<std::size_t>(turn)),
                       estimate ? std::to_string(*estimate) : std::string()};
    };
    ShownPlan shown;
    // Both ends count: a firstTurn equal to kLastTurn gives one row.
    for (int turn = plan->firstTurn; turn <= kLastTurn; ++turn) {
        shown.rows.push_back(rowAt(turn));
    }
    if (const std::optional<int16_t> best = plan->conditions[row].bestTurn) {
        shown.best = rowAt(*best);
        shown.bestAtLimit = plan->bestLimit(row) != PlanGap::None;
    }
    return shown;
}

void HeadlessDriver::actionBegins() {
    // What the window does at every key or mouse press.
    program_.fOmbrel.userActionBegins();
}

std::string HeadlessDriver::value(std::string_view name) {
    // The program's values and the note are answered before the lookup at the end, whose result is
    // dereferenced untested.
    if (auto unshown = unshownValue(program_, beeps_, name)) {
        return *unshown;
    }
    if (name == kNoteValue) {
        const auto& note = program_.fOmbrel.note();
        return note ? noteValue(note->control, note->text) : std::string();
    }
    // One overload for each control type, so a type added to the variant does not compile until it
    // is given a text here.
    struct Shown {
        // As the window shows them: the data file's texts that are not UTF-8 decoded.
        std::string operator()(const Label* label) const { return displayText(label->caption()); }
        std::string operator()(const TextBox* box) const { return displayText(box->text()); }
        std::string operator()(const DropDownList* list) const {
            return std::to_string(list->selectedIndex());
        }
        std::string operator()(const OptionButton* option) const {
            return option->value() ? "1" : "0";
        }
        std::string operator()(const CommandButton*) const { return {}; }
        std::string operator()(const Frame*) const { return {}; }
    };
    return std::visit(Shown{}, *program_.fOmbrel.control(name));
}

}  // namespace ombrel
