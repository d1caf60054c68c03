#pragma once
// Where the finish plan's chart and table stand: the finish date under the cursor, which the
// chart's keys and pointer and the table's current row move alike, and the range of finish dates
// the chart shows, which the zoom keys, the wheel and a drag narrow. The plan window's own state
// beside the model's plan, kept apart from Qt so that its rules are tested without a screen.
//
// The range always holds the cursor: moving the cursor out of it moves the range along, and
// zooming keeps the cursor (or the date pointed at) where it is on the chart.

namespace ombrel {

class PlanView {
  public:
    // The fewest finish turns a zoomed range spans beyond its first.
    static constexpr int kLeastSpan = 10;
    // The turns PageUp and PageDown move the cursor.
    static constexpr int kPageTurns = 10;

    // A plan from `firstTurn` to the last turn is shown. The cursor stays on its turn where the
    // plan has it, else goes to the first turn; a zoomed range is kept inside the new plan.
    void showPlan(int firstTurn);
    // No plan is shown: no cursor, no range.
    void clear();

    bool hasPlan() const { return cursor_ >= 0; }
    int cursor() const { return cursor_; }  // -1 without a plan
    int from() const { return from_; }
    int to() const { return to_; }
    bool zoomed() const;

    // Each false when nothing changed. The cursor stays within the plan.
    bool moveCursorTo(int turn);
    bool moveCursorBy(int turns);
    // Half the range (at least kLeastSpan), or twice it (at most the plan), about `turn`, which
    // keeps its place on the chart.
    bool zoomIn(int about);
    bool zoomOut(int about);
    bool showAll();
    // The range between two finish turns, in either order, widened to kLeastSpan.
    bool zoomTo(int first, int last);

  private:
    bool setRange(long long from, long long to);

    int planFirst_ = 0;
    int cursor_ = -1;
    int from_ = 0;
    int to_ = 0;
};

}  // namespace ombrel
