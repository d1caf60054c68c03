/*
 * Checks how a view of the plan keeps its cursor and its visible range of turns consistent. A plan
 * runs from a given first turn to turn 540, and showPlan has to come before moves and zooms have
 * an effect. Each step then adjusts both: the range stays within the plan and the cursor stays
 * within the range. Cursor and range are compared together as one value.
 */
#include "ui/PlanView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ombrel {
namespace {

struct Shown {
    int cursor;
    int from;
    int to;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// GoogleTest finds this overload through the argument's type and uses it to print a mismatch
// readably.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "cursor " << shown.cursor << " in " << shown.from << ".." << shown.to;
}

Shown shownBy(const PlanView& view) {
    return {view.cursor(), view.from(), view.to()};
}

// Each case starts from a plan of turns 400 to 540 with the cursor on 420, shows it all, and
// takes its steps in turn.
TEST(PlanViewTest, TheCursorAndTheZoomedRangeKeepEachOtherInView) {
    struct Case {
        const char* name;
        std::function<void(PlanView&)> steps;
        Shown shown;
    };
    // In the drag cases the ends may come in either order, and the cursor goes to the nearest date
    // in range: 420 becomes 460 for a drag from 500 to 460. A drag from 535 to 700 is cut to 540,
    // then widened back to eleven dates, 530 to 540.
    const Case cases[] = {
        {"all of the plan at first", [](PlanView&) {}, {420, 400, 540}},
        {"the cursor stops at the plan's ends",
         [](PlanView& v) { v.moveCursorBy(-100); },
         {400, 400, 540}},
        {"zooming in halves the range about the cursor, which keeps its place",
         [](PlanView& v) { v.zoomIn(v.cursor()); },
         {420, 410, 480}},
        {"zooming in stops at eleven dates",
         [](PlanView& v) {
             // More halvings than the range allows: it stops at 419 to 429, eleven dates counting
             // both ends.
             for (int i = 0; i < 10; ++i) {
                 v.zoomIn(v.cursor());
             }
         },
         {420, 419, 429}},
        {"a cursor moved out of the range takes the range along",
         [](PlanView& v) {
             // Halving 140 turns gives 70. The cursor was a seventh of the way in and stays there:
             // 410 to 480.
             v.zoomIn(v.cursor());
             // The range keeps its 70 turns and shifts just far enough to have 500 at its end.
             v.moveCursorTo(500);
         },
         {500, 430, 500}},
        {"zooming out doubles the range, at most to the whole plan",
         [](PlanView& v) {
             v.zoomIn(v.cursor());
             v.zoomOut(v.cursor());
             v.zoomOut(v.cursor());
         },
         {420, 400, 540}},
        {"0 shows all again",
         [](PlanView& v) {
             v.zoomIn(v.cursor());
             v.zoomIn(v.cursor());
             v.showAll();
         },
         {420, 400, 540}},
        {"a drag shows the dates between its ends, and the cursor goes into them",
         [](PlanView& v) { v.zoomTo(500, 460); },
         {460, 460, 500}},
        {"a short drag shows eleven dates",
         [](PlanView& v) { v.zoomTo(530, 531); },
         {526, 526, 536}},
        {"a drag past the plan's end stops at it",
         [](PlanView& v) { v.zoomTo(535, 700); },
         {530, 530, 540}},
        {"a new plan keeps the zoomed range where it has it",
         [](PlanView& v) {
             v.zoomTo(450, 470);
             // The start at 450 no longer exists, so the range moves to 455 with its 20 turns
             // kept, and the cursor follows.
             v.showPlan(455);
         },
         {455, 455, 475}},
        {"a new plan that starts later moves the cursor to its start",
         [](PlanView& v) { v.showPlan(500); },
         {500, 500, 540}},
        {"a plan of one date",
         [](PlanView& v) {
             v.showPlan(540);
             // With a single date the plan is shorter than the eleven-date minimum, and the range
             // stays at that date.
             v.zoomIn(540);
         },
         {540, 540, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanView view;
        view.showPlan(400);
        view.moveCursorTo(420);
        c.steps(view);
        EXPECT_EQ(shownBy(view), c.shown);
    }
}

TEST(PlanViewTest, WithoutAPlanNothingMoves) {
    PlanView view;
    // The calls return whether anything changed, which lets a caller skip a redraw.
    EXPECT_FALSE(view.moveCursorBy(1));
    EXPECT_FALSE(view.zoomIn(0));
    EXPECT_FALSE(view.zoomTo(10, 20));
    EXPECT_EQ(view.cursor(), -1);
    view.showPlan(0);
    // The cursor goes from -1, its value without a plan, to the plan's first turn.
    EXPECT_EQ(shownBy(view), (Shown{0, 0, 540}));
    EXPECT_FALSE(view.zoomed());
    EXPECT_TRUE(view.zoomIn(0));
    EXPECT_TRUE(view.zoomed());
    EXPECT_TRUE(view.showAll());
    EXPECT_FALSE(view.zoomed());
    view.clear();
    EXPECT_FALSE(view.hasPlan());
}

}  // namespace
}  // namespace ombrel
