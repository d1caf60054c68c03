/*
 * Binds handlers to the window model's events and turns its contents into calculations. Loading
 * fills the date lists and ends by picking a current turn, which runs the turn handler and, nested
 * inside it, the finish guards. Calculate reads the inputs once, works from that snapshot, and on
 * success writes the captions and stores snapshot and results together in shown_. The finish plan,
 * its context and the out-of-date test all start from shown_, so they describe the calculation on
 * show and not what has been typed since. A refused Calculate leaves shown_ alone.
 */
#include "ui/OmbrelProgram.h"

#include "calendar/TurnCalendar.h"
#include "estimate/VictoryEstimate.h"
#include "ui/AccessibleText.h"
#include "ui/Layout.h"
#include "ui/NoteText.h"
#include "ui/VictoryRows.h"

namespace ombrel {

namespace {

bool isDigit(int code) {
    return code >= '0' && code <= '9';
}

// Backspace, tab, line feed and carriage return pass every filter.
bool isEditingKey(int code) {
    return code == 8 || code == 9 || code == 10 || code == 13;
}

// Cuts spaces but not tabs, and gives an empty view for a text of spaces alone. For " 10 AD "
// first is 1 and the last non-space is at 5, so five characters from 1 remain. The result points
// into `text` and must not outlive it.
std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Folds the letters A to Z alone, whatever the locale; every other byte, including those of UTF-8
// sequences, has to match exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The thirteen lists that hold the calendar, in the order the load fills them.
std::array<DropDownList*, 13> dateLists(WindowModel& w) {
    // Slot 0 is the current turn. With six rows the override lists take slots 1 to 6 and the
    // finish lists 7 to 12, which fills the array exactly, so its size has to follow the number of
    // rows.
    std::array<DropDownList*, 13> lists{&w.ddTurn};
    for (std::size_t i = 0; i < kVictoryRows.size(); ++i) {
        lists[1 + i] = &(w.*kVictoryRows[i].overrideList);
        lists[1 + kVictoryRows.size() + i] = &(w.*kVictoryRows[i].finishList);
    }
    return lists;
}

}  // namespace

// fOmbrel is declared before code, so it is already built when code receives it. The handlers are
// set here, ahead of formLoad, because the load relies on them: the index it sets at its end runs
// the turn handler.
OmbrelProgram::OmbrelProgram(std::filesystem::path gameDataFile)
    : code(fOmbrel, std::move(gameDataFile)) {
    fOmbrel.ddGame.setClickHandler([this] { ddGameClick(); });
    fOmbrel.ddTurn.setClickHandler([this] { ddTurnClick(); });
    for (const VictoryRow& row : kVictoryRows) {
        // Refers to the model's own list, not to a loop local, so the handler can keep the
        // reference after the loop.
        DropDownList& finishList = fOmbrel.*row.finishList;
        finishList.setClickHandler([this, &finishList] { finishGuard(finishList); });
    }
    // Each handler owns its copy of the box name, so the view that digitFilter receives stays
    // valid for as long as the handler exists.
    const auto digits = [this](std::string box) {
        return [this, box = std::move(box)](int key) { return digitFilter(box, key); };
    };
    fOmbrel.txtScore.setKeyPressHandler(digits("txtScore"));
    fOmbrel.txtMaxScore.setKeyPressHandler(digits("txtMaxScore"));
    for (TextBox& box : fOmbrel.txtTurnScore) {
        box.setKeyPressHandler(digits(fOmbrel.nameOf(box)));
    }
    fOmbrel.txtOvrGrowth.setKeyPressHandler(
        [this](int key) { return decimalFilter("txtOvrGrowth", key); });
    fOmbrel.cmdCalc.setClickHandler([this] { cmdCalcClick(); });
    fOmbrel.cmdCancel.setClickHandler([this] { cmdCancelClick(); });
}

std::expected<void, GameDataError> OmbrelProgram::formLoad() {
    return formLoad(readGameDataFile(code.gameDataFile()));
}

std::expected<void, GameDataError> OmbrelProgram::formLoad(
    std::expected<GameTable, GameDataError> read) {
    WindowModel& w = fOmbrel;
    w.txtScore.setText("");
    for (Label* label :
         {&w.lblConquestScore, &w.lbl20KScore, &w.lbl100KScore, &w.lblDiplomaticScore,
          &w.lblDominationScore, &w.lblSpaceScore, &w.lblHistographScore}) {
        label->setCaption("");
    }
    for (TextBox& box : w.txtTurnScore) {
        box.setText("");
    }
    w.lblBaseScore.setCaption("");
    w.lblGrowth.setCaption("");
    w.txtOvrGrowth.setText("");

    // Returning here leaves the date lists unfilled and no current turn set, though the boxes and
    // labels above are already cleared.
    if (auto loaded = code.LoadGameData(std::move(read)); !loaded) {
        return loaded;
    }
    code.InitTurnDates();

    for (DropDownList* list : dateLists(w)) {
        list->setItems(code.TurnDates);  // cleared and filled at once, with no selection
    }

    code.FillGameList();
    code.CurGame = w.ddGame.selectedIndex();
    code.ShowGameTargets();
    // Comes last because it needs the filled lists. The index goes from -1 to 128, so ddTurnClick
    // runs inside this line, finds the finish lists at -1 and moves each of them to 128 as well.
    w.ddTurn.setSelectedIndex(128);  // "10 AD"
    return {};
}

void OmbrelProgram::ddGameClick() {
    code.CurGame = fOmbrel.ddGame.selectedIndex();
    code.ShowGameTargets();
}

void OmbrelProgram::ddTurnClick() {
    const int16_t turn = fOmbrel.ddTurn.selectedIndex();
    // A text that is no date leaves CurYear as it was.
    if (const auto year = signedYearOfDateText(fOmbrel.ddTurn.itemText(turn))) {
        code.CurYear = *year;
    }
    for (const VictoryRow& row : kVictoryRows) {
        DropDownList& finishList = fOmbrel.*row.finishList;
        // Finish dates on or after the new turn stay. With a finish at 140, a move of the current
        // turn to 130 changes nothing, while a move to 150 takes the finish to 150.
        if (finishList.selectedIndex() < turn) {
            // The guard this runs finds the list on the current turn; it was moved up to it.
            movingUpToTurn_ = true;
            // The guard runs inside this call, so the flag has to be set before it and cleared
            // straight after; left set, it would make a later pick by the user read as a move.
            finishList.setSelectedIndex(turn);
            movingUpToTurn_ = false;
        }
    }
}

// Puts a finish date that is not after the current turn onto that turn. With the turn at 128, a
// pick of 120 beeps and sets 128; that change runs the guard again, which beeps once more and sets
// 128 on 128, where the nesting ends because nothing changes. A pick of 128 beeps once.
void OmbrelProgram::finishGuard(DropDownList& finishList) {
    const int16_t turn = fOmbrel.ddTurn.selectedIndex();
    if (finishList.selectedIndex() <= turn) {
        fOmbrel.beep();
        if (finishGuardDepth_ == 0 && turn >= 0) {
            // Has to run before the index is set below, as it compares the list's old selection
            // with the turn. Without a current turn there is no date to name, so nothing is said.
            sayWhyTheFinishGuardBeeped(finishList, turn);
        }
        ++finishGuardDepth_;
        finishList.setSelectedIndex(fOmbrel.ddTurn.selectedIndex());
        --finishGuardDepth_;
    }
}

void OmbrelProgram::sayWhyTheFinishGuardBeeped(const DropDownList& finishList, int16_t turn) {
    // When ddTurnClick moves a list, the list already stands on the turn by now and the comparison
    // alone would call it kept; the flag tells the two apart.
    const bool movedUp = movingUpToTurn_ || finishList.selectedIndex() < turn;
    for (std::size_t row = 0; row < kVictoryRows.size(); ++row) {
        if (&(fOmbrel.*kVictoryRows[row].finishList) != &finishList) {
            continue;
        }
        // A guard of the same action that said the same of other lists: one line for all.
        const bool sameLine = fOmbrel.note() && fOmbrel.noteRevision() == guardLine_.noteRevision &&
                              guardLine_.movedUp == movedUp;
        // When a new turn moves six lists, the first guard shows a line and the other five replace
        // it with a longer one. Another note in between changes the revision and so starts a new
        // line.
        if (!sameLine) {
            guardLine_ = GuardLine{movedUp, {}, 0};
        }
        guardLine_.conditions.push_back(victoryConditionName(row));
        const std::string line =
            finishDatesNote(guardLine_.conditions, movedUp, fOmbrel.ddTurn.itemText(turn));
        if (sameLine) {
            fOmbrel.replaceLastNoteLine(line);
        } else {
            fOmbrel.showNote(fOmbrel.nameOf(finishList), line);
        }
        // Read after the note is written, so that it is the revision the next guard of the same
        // action will find.
        guardLine_.noteRevision = fOmbrel.noteRevision();
    }
}

bool OmbrelProgram::digitFilter(std::string_view box, int characterCode) {
    if (isDigit(characterCode) || isEditingKey(characterCode)) {
        return true;
    }
    refuseTypedCharacter(box, false, characterCode);
    return false;
}

// Judges one character at a time, so "1.2.3" passes; the text as a whole is not checked here.
bool OmbrelProgram::decimalFilter(std::string_view box, int characterCode) {
    if (characterCode == '.' || isDigit(characterCode) || isEditingKey(characterCode)) {
        return true;
    }
    refuseTypedCharacter(box, true, characterCode);
    return false;
}

// `box` must be a name in the layout table, such as "txtTurnScore(7)", as controlSpec throws for
// an unknown one. The beep comes at every refused character, the note only at the first of its
// kind in a run.
void OmbrelProgram::refuseTypedCharacter(std::string_view box, bool takesPoint, int characterCode) {
    fOmbrel.beep();
    // Said once a run for each shortcut (Ctrl and a letter type codes 1 to 26) and once for
    // every other character: a run of letters needs no note at every key.
    const int kind = characterCode >= 1 && characterCode <= 26 ? characterCode : 0;
    if (fOmbrel.firstInTypingRun(box, kind)) {
        fOmbrel.showNote(box,
                         refusedCharacterNote(accessibleText(controlSpec(box))->name, takesPoint,
                                              static_cast<char32_t>(characterCode)));
    }
}

// Takes the texts as they stand, without parsing, so that two readings can be compared for
// equality. With no current game yearPoints keeps its default.
CalculationInputs OmbrelProgram::readInputs() const {
    const WindowModel& w = fOmbrel;
    CalculationInputs inputs;
    inputs.score = w.txtScore.text();
    inputs.finalMode = !w.optBase.value();
    inputs.currentTurn = w.ddTurn.selectedIndex();
    inputs.curYear = code.CurYear;
    if (const GameRow* game = code.currentGame()) {
        inputs.yearPoints = game->GameYearPoints();
    }
    for (std::size_t i = 0; i < w.txtTurnScore.size(); ++i) {
        inputs.history[i] = w.txtTurnScore[i].text();
    }
    inputs.overrideGrowth = w.txtOvrGrowth.text();
    inputs.shownGrowth = w.lblGrowth.caption();
    inputs.maxScore = w.txtMaxScore.text();
    for (std::size_t i = 0; i < kVictoryRows.size(); ++i) {
        inputs.overrideTurns[i] = (w.*kVictoryRows[i].overrideList).selectedIndex();
        inputs.finishTurns[i] = (w.*kVictoryRows[i].finishList).selectedIndex();
    }
    return inputs;
}

const CalculationResults* OmbrelProgram::shownResults() const {
    return shown_ ? &shown_->results : nullptr;
}

std::optional<CalculationInputs> OmbrelProgram::shownInputs() const {
    return shown_ ? std::optional(shown_->inputs) : std::nullopt;
}

bool OmbrelProgram::resultsOutOfDate() const {
    // Compares values, not changes: putting an input back to what it was makes the results current
    // again.
    return shown_ && !(readInputs() == shown_->inputs);
}

const FinishPlan* OmbrelProgram::finishPlan() const {
    if (!shown_) {
        return nullptr;
    }
    if (!plan_) {
        // Worked out from the stored inputs, so the plan is the same however late it is asked for.
        // The pointer returned holds until the next Calculate that writes results.
        plan_ = planFinishes(shown_->inputs, shown_->results);
    }
    return &*plan_;
}

std::optional<PlanContext> OmbrelProgram::planContext() const {
    if (!shown_) {
        return std::nullopt;
    }
    // The qualifier is needed: inside the class the plain name would find this member function and
    // not the free one.
    return ombrel::planContext(shown_->inputs, shown_->results, shown_->gameName);
}

void OmbrelProgram::cmdCalcClick() {
    WindowModel& w = fOmbrel;
    CalculationInputs inputs = readInputs();

    // Everything is checked before anything is written: a fault leaves every caption as it was.
    auto results = calculate(inputs);
    if (!results) {
        const CalculationFault& fault = results.error();
        std::string reason = fault.reason;
        // A text pasted past the key filter can look like a number: say which character is not.
        if (const auto control = w.control(fault.control)) {
            const auto* const* box = std::get_if<TextBox*>(&*control);
            // Only a text box has a text to examine; for another kind of control `box` is null and
            // no flaw is found, which also keeps the next test from dereferencing it.
            const std::optional<std::string> flaw =
                box != nullptr ? numberFlaw((*box)->text()) : std::nullopt;
            if (flaw && !(*box)->text().empty()) {
                reason += ": " + *flaw;
            }
        }
        w.beep();
        w.requestFocus(fault.control);
        w.showNote(fault.control, reason);
        return;
    }
    // The outer result says whether there was a fault, the inner one whether there was a score to
    // calculate from.
    if (!*results) {
        // Nothing is calculated, as with no score there is nothing to start from; but the
        // user learns why, with the cursor where the score goes.
        w.requestFocus("txtScore");
        w.showNote("txtScore", noScoreNote());
        return;
    }
    w.lblBaseScore.setCaption((*results)->baseScore);
    // The trend that CalcGrowthTrend would write, already worked out by the calculation: the
    // history is not read twice.
    w.lblGrowth.setCaption((*results)->growth);
    for (std::size_t i = 0; i < kVictoryRows.size(); ++i) {
        (w.*kVictoryRows[i].resultLabel).setCaption((*results)->estimates[i]);
    }
    // The growth label is an input as well as a result. Had it been empty before and "12" now, a
    // snapshot with the old caption would differ from the next reading, and the results would
    // count as out of date at once.
    inputs.shownGrowth = w.lblGrowth.caption();
    const int game = w.ddGame.selectedIndex();
    // Moves inputs and results away, so the captions are written before this and later code reads
    // shown_->inputs.
    shown_ = ShownCalculation{std::move(inputs), std::move(**results),
                              game >= 0 ? w.ddGame.itemText(game) : std::string()};
    // The old plan belongs to the previous results; kept, finishPlan() would go on returning it.
    plan_.reset();
    ++calculationCount_;

    // Not a refusal: the calculation ran, but the user may have meant scores it never read.
    const UnreadHistory unread = unreadHistoryBoxes(shown_->inputs.history);
    if (!unread.filledAfter.empty()) {
        w.showNote("txtTurnScore(" + std::to_string(unread.firstEmpty) + ")",
                   unusedHistoryNote(unread.filledAfter, unread.firstEmpty));
    }
}

void OmbrelProgram::cmdCancelClick() {
    fOmbrel.endProgram();
}

// True means that the text named an item, not that the item stays selected: a finish date before
// the current turn is picked and then moved up by the guard inside userPick. Naming the item
// already selected is accepted and runs nothing.
bool OmbrelProgram::commitTypedText(DropDownList& list, std::string_view text) {
    const std::string_view wanted = trimSpaces(text);
    for (int item = 0; item < list.itemCount(); ++item) {
        if (equalIgnoringCase(list.itemText(item), wanted)) {
            list.userPick(item);
            return true;
        }
    }
    fOmbrel.beep();
    fOmbrel.showNote(fOmbrel.nameOf(list), notADateNote(text, list.items(), list.selectedIndex()));
    return false;
}

}  // namespace ombrel
