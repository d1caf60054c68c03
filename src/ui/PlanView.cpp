/*
 * Moves a cursor and a visible range of turns over a plan that runs from planFirst_ to kLastTurn.
 * Cursor moves and zooms work out the range they want and hand it to setRange, which fits it to
 * the plan and pulls the cursor inside. showPlan has to come first: while cursor_ is -1, moves and
 * zooms return false and change nothing.
 */
#include "ui/PlanView.h"

#include <algorithm>

#include "calendar/TurnCalendar.h"

namespace ombrel {

void PlanView::showPlan(int firstTurn) {
    // Read before planFirst_ changes: a full view from turn 100 would look zoomed once the plan
    // starts at 50, and would stay at 100.
    const bool wasZoomed = hasPlan() && zoomed();
    planFirst_ = std::clamp(firstTurn, 0, kLastTurn);
    if (cursor_ < planFirst_) {
        cursor_ = planFirst_;
    }
    if (wasZoomed) {
        setRange(from_, to_);
    } else {
        from_ = planFirst_;
        to_ = kLastTurn;
    }
    moveCursorTo(cursor_);
}

void PlanView::clear() {
    cursor_ = -1;
    from_ = to_ = planFirst_ = 0;
}

bool PlanView::zoomed() const {
    return from_ > planFirst_ || to_ < kLastTurn;
}

bool PlanView::moveCursorTo(int turn) {
    if (!hasPlan()) {
        return false;
    }
    turn = std::clamp(turn, planFirst_, kLastTurn);
    // The range follows the cursor out of it.
    if (turn < from_) {
        setRange(turn, static_cast<long long>(turn) + (to_ - from_));
    } else if (turn > to_) {
        // The range slides with its length kept: with 100 to 120 shown, moving to 130 shows 110 to
        // 130.
        setRange(static_cast<long long>(turn) - (to_ - from_), turn);
    }
    if (turn == cursor_) {
        return false;
    }
    cursor_ = turn;
    return true;
}

bool PlanView::moveCursorBy(int turns) {
    return hasPlan() && moveCursorTo(static_cast<int>(std::clamp<long long>(
                            static_cast<long long>(cursor_) + turns, planFirst_, kLastTurn)));
}

bool PlanView::zoomIn(int about) {
    if (!hasPlan()) {
        return false;
    }
    about = std::clamp(about, from_, to_);
    // From 100 to 140 about 110, span is 20 and before is 5, so 105 to 125 is shown and 110 stays
    // a quarter of the way along.
    const long long span = std::max<long long>(kLeastSpan, (to_ - from_) / 2);
    // `about` keeps its share of the range before it.
    const long long before =
        to_ == from_ ? 0 : static_cast<long long>(about - from_) * span / (to_ - from_);
    return setRange(about - before, about - before + span);
}

bool PlanView::zoomOut(int about) {
    if (!hasPlan()) {
        return false;
    }
    about = std::clamp(about, from_, to_);
    const long long span = 2LL * (to_ - from_);
    const long long before =
        to_ == from_ ? span / 2 : static_cast<long long>(about - from_) * span / (to_ - from_);
    return setRange(about - before, about - before + span);
}

bool PlanView::showAll() {
    return hasPlan() && setRange(planFirst_, kLastTurn);
}

bool PlanView::zoomTo(int first, int last) {
    if (!hasPlan()) {
        return false;
    }
    const int low = std::clamp(std::min(first, last), planFirst_, kLastTurn);
    const int high = std::clamp(std::max(first, last), planFirst_, kLastTurn);
    // Half goes below, and the odd turn above: 100 to 107 lacks 3 and becomes 99 to 109.
    const long long widen = std::max(0, kLeastSpan - (high - low));
    const bool changed =
        setRange(low - widen / 2, static_cast<long long>(high) + widen - widen / 2);
    moveCursorTo(std::clamp(cursor_, from_, to_));
    return changed;
}

// The range [from, to], moved inside the plan where it leaves it and cut to the plan where it is
// longer, at least kLeastSpan long where the plan is; the cursor is moved into it.
bool PlanView::setRange(long long from, long long to) {
    const long long planSpan = kLastTurn - planFirst_;
    // The inner min keeps the clamp's bounds in order when the plan itself is shorter than
    // kLeastSpan.
    long long span =
        std::clamp<long long>(to - from, std::min<long long>(kLeastSpan, planSpan), planSpan);
    if (from < planFirst_) {
        from = planFirst_;
    }
    // This cannot push from below planFirst_, since span is at most planSpan.
    if (from + span > kLastTurn) {
        from = kLastTurn - span;
    }
    const int newFrom = static_cast<int>(from);
    const int newTo = static_cast<int>(from + span);
    const bool changed = newFrom != from_ || newTo != to_;
    from_ = newFrom;
    to_ = newTo;
    cursor_ = std::clamp(cursor_, from_, to_);
    return changed;
}

}  // namespace ombrel
