/*
 * Checks the wording that the finish plan's table, chart, cells, tooltip line and picture caption
 * give for the same plan. Plans are made as the program makes them: inputs go through calculate,
 * and planFinishes turns inputs and results into estimates by condition and turn. One plan rises
 * to the last date and another is cut off by the 32-bit limit, so between them they reach the
 * different phrasings. Expected estimates come from planEstimateText, which leaves the tests to
 * fix the words around the numbers. Conditions are numbered from 0 in the order of the table's
 * columns.
 */
#include "ui/PlanText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/TurnCalendar.h"

namespace ombrel {
namespace {

// A score growing by a typed rate from 1870 AD (turn 400), every list on 1870 AD.
FinishPlan planFrom1870(const char* score, const char* rate) {
    CalculationInputs in;
    in.score = score;
    in.overrideGrowth = rate;
    in.currentTurn = 400;
    in.curYear = 1870;
    in.maxScore = "6000";
    // With the override and finish dates on the current turn, the score is not projected ahead, so
    // calculate accepts even the large score that outgrows the limit a few turns later.
    in.overrideTurns.fill(400);
    in.finishTurns.fill(400);
    const auto results = calculate(in);
    EXPECT_TRUE(results && *results);
    // The plan takes the same inputs that the results were calculated from; the two belong
    // together.
    return planFinishes(in, **results);
}

// 200000 growing by 2000 a turn: 1884 AD (turn 407) is the last finish with an estimate, and
// the best.
FinishPlan outgrowingPlan() {
    return planFrom1870("200000", "0.01");
}

// 3000 growing by 2% of it each turn: every condition rises to the last date.
FinishPlan risingPlan() {
    return planFrom1870("3000", "0.02");
}

TEST(PlanTextTest, TheCopiedTableHasAHeaderAndAnEmptyCellWhereATurnHasNoEstimate) {
    const std::vector<std::string> dates = buildTurnDates();
    const FinishPlan plan = outgrowingPlan();
    const std::string table = planTable(plan, dates);
    const std::string header =
        "Finish date\tConquest\tCultural 20K\tCutural 100k\tDiplomatic\tDomination\tSpace Race\n";
    ASSERT_TRUE(table.starts_with(header));
    // The first row follows the header directly and opens with turn 400 and condition 0, Conquest.
    const std::string first = "1870 AD\t" + planEstimateText(plan, 0, 400);
    EXPECT_EQ(table.substr(header.size(), first.size()), first);
    // 1886 AD is turn 408, the first one past the last estimate. Its six tabs stay, so each column
    // keeps its place when the table is pasted.
    EXPECT_NE(table.find("\n1886 AD\t\t\t\t\t\t\n"), std::string::npos);
    EXPECT_TRUE(table.ends_with("\n2050 AD\t\t\t\t\t\t\n"));
    // Turns 400 to 540, both included, are 141 rows; the header adds one line break.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 141);
}

TEST(PlanTextTest, WhatTheTooltipAndTheChartSayOfTheBestFinish) {
    const std::vector<std::string> dates = buildTurnDates();
    const FinishPlan rising = risingPlan();
    const std::string last = planEstimateText(rising, 2, 540);
    // The same best turn is worded in two ways: as advice while another turn is picked, and as a
    // confirmation once turn 540 itself is.
    EXPECT_EQ(bestFinishLine(rising, 2, 400, dates),
              "Finish plan: the best finish date is 2050 AD, for " + last);
    EXPECT_EQ(bestFinishLine(rising, 2, 540, dates),
              "Finish plan: 2050 AD, the finish date picked, is already the best");
    EXPECT_EQ(bestLabelText(rising, 2, dates), "2050 AD: " + last);

    // Conquest from turn 10 with its override at 500: each pass adds 1.0835, rounded to 1, and
    // the estimate tops out at 14604 on turns 14, 15 and 16.
    CalculationInputs flatTop;
    flatTop.score = "2167";
    flatTop.overrideGrowth = "0.0005";
    flatTop.currentTurn = 10;
    // Turns are 50 years long this early: turn 10 is 3500 BC, turn 14 is 3300 BC and turn 16 is
    // 3200 BC.
    flatTop.curYear = -3500;
    flatTop.maxScore = "6000";
    flatTop.overrideTurns.fill(500);
    flatTop.finishTurns.fill(500);
    const auto results = calculate(flatTop);
    ASSERT_TRUE(results && *results);
    const FinishPlan flat = planFinishes(flatTop, **results);
    // The picked turn 16 ties with turns 14 and 15. A tie goes to the earliest date, so the line
    // names turn 14 and says "sooner" rather than promising more points.
    EXPECT_EQ(bestFinishLine(flat, 0, 16, dates),
              "Finish plan: 3300 BC gives the same 14604 sooner");
    // One picked turn for each condition; entry 2 alone is on its best turn, which adds the
    // closing words to that line.
    const std::vector<int> picked{400, 400, 540, 400, 400, 400};
    const std::vector<std::string> bests = bestFinishes(rising, picked, dates);
    ASSERT_EQ(bests.size(), 6u);
    EXPECT_EQ(bests[2], "Cultural 100K: best finish 2050 AD, " + last + ", the finish date picked");
    // Turns are two years long here, so turn 410 is 1870 + 10 x 2 = 1890 AD. The date takes entry
    // 0 of a readout, which moves condition 2 to entry 3.
    EXPECT_EQ(planReadout(rising, 410, dates)[0], "Finish date 1890 AD");
    EXPECT_EQ(planReadout(rising, 540, dates, ConditionNames::Spoken)[3],
              "Cultural 100K: " + last + ", best finish");
}

// Where the limit cuts a rise, every view of the best finish says it is the last date within
// the limit, not a peak, and every refused turn says why.
TEST(PlanTextTest, ABestAtTheLimitAndTheRefusedTurnsSayWhy) {
    const std::vector<std::string> dates = buildTurnDates();
    const FinishPlan plan = outgrowingPlan();
    // Turn 407 is 1870 + 7 x 2 = 1884 AD, the last turn with an estimate.
    const std::string best = planEstimateText(plan, 2, 407);
    const std::string limit =
        "the last date within the 32-bit limit; later dates pass it and may pay more";
    EXPECT_EQ(bestFinishLine(plan, 2, 400, dates),
              "Finish plan: the best finish date is 1884 AD, for " + best + ": " + limit);
    EXPECT_EQ(bestFinishLine(plan, 2, 407, dates),
              "Finish plan: 1884 AD, the finish date picked, is already the best: " + limit);
    EXPECT_EQ(bestLabelText(plan, 2, dates), "1884 AD: " + best + " (limit)");
    const std::vector<int> picked{400, 400, 407, 400, 400, 400};
    EXPECT_EQ(bestFinishes(plan, picked, dates)[2],
              "Cultural 100K: best finish 1884 AD, " + best + ", the finish date picked, " + limit);
    EXPECT_EQ(planReadout(plan, 407, dates, ConditionNames::Spoken)[3],
              "Cultural 100K: " + best + ", best finish, " + limit);
    EXPECT_EQ(planReadout(plan, 410, dates, ConditionNames::Spoken)[3],
              "Cultural 100K: no estimate, beyond the 32-bit limit");
    // The short mark "(limit)" used on labels and in cells is spelled out in the status text.
    EXPECT_NE(planStatus(&plan, false, dates).find("(limit) is the last date within"),
              std::string::npos);

    // Turns 407, 410 and 401 stand for the three kinds of cell: best, refused and ordinary. What
    // is shown stays short, while the spoken text and the tooltip carry the reason.
    const PlanCellText atBest = planCellText(plan, 2, 407);
    EXPECT_EQ(atBest.shown, best + " (limit)");
    EXPECT_EQ(atBest.spoken, best + ", best finish, " + limit);
    EXPECT_EQ(planCellToolTip(plan, 2, 407), "The best finish for Cutural 100k: " + limit);
    const PlanCellText refused = planCellText(plan, 2, 410);
    EXPECT_EQ(refused.shown, "beyond the 32-bit limit");
    EXPECT_EQ(refused.spoken, "no estimate: beyond the 32-bit limit");
    // The tooltip quotes the refusal text itself, so both give the same reason.
    EXPECT_EQ(planCellToolTip(plan, 2, 410),
              "Calculate would refuse this finish date: " + *finishRefusal(plan, 2, 410));
    // An ordinary cell is the bare estimate, with an empty tooltip.
    EXPECT_EQ(planCellText(plan, 2, 401).shown, planEstimateText(plan, 2, 401));
    EXPECT_EQ(planCellToolTip(plan, 2, 401), "");
}

// What the plan window says in each state, from the same words the runner and the tests read.
TEST(PlanTextTest, TheStatesOfThePlanInWords) {
    const std::vector<std::string> dates = buildTurnDates();
    const FinishPlan plan = risingPlan();
    const std::vector<int> picked(6, 400);
    // A null plan is the state before a calculation; each text then asks for Calculate instead of
    // describing a chart.
    EXPECT_EQ(planChartName(nullptr), "Finish plan chart: Press Calculate first");
    EXPECT_TRUE(planChartDescription(nullptr, false, picked, 0, 0, dates)
                    .starts_with("Press Calculate first"));
    EXPECT_EQ(planChartName(&plan), "Finish plan chart");
    // The last two turns are the range in view. 400 to 540 is the whole plan, so no zoom note
    // appears, unlike the narrower range below.
    const std::string current = planChartDescription(&plan, false, picked, 400, 540, dates);
    EXPECT_TRUE(current.starts_with("Finish date, 1870 AD to 2050 AD. Conquest: best finish"))
        << current;
    EXPECT_TRUE(planChartDescription(&plan, true, picked, 400, 540, dates)
                    .starts_with("Out of date: an input has changed since Calculate. "));
    // Turn 420 is 1870 + 20 x 2 = 1910 AD. From 1950 AD, turn 440, a turn is one year, which makes
    // turn 460 1970 AD.
    EXPECT_EQ(planRangeText(plan, 420, 460, dates),
              "Finish date, 1910 AD to 1970 AD (zoomed; 0 shows all)");

    EXPECT_TRUE(planTable(plan, dates, true).starts_with("Out of date: an input has changed"));
    EXPECT_TRUE(planTable(plan, dates, false).starts_with("Finish date\t"));
    // The count is of finish dates, 141, and leaves out the header line.
    EXPECT_EQ(planCopiedText(plan, false),
              "Copied the plan's 141 finish dates as a table for a spreadsheet");
    EXPECT_EQ(planCopiedText(plan, true),
              "Copied the plan's 141 finish dates as a table for a spreadsheet, headed "
              "\"Out of date\"");

    // These phrases arrive ready-made; the caption joins them and takes the starting date from the
    // plan.
    PlanContext context{"Game 07", "base score 3000", "0.02 a turn, typed as the growth override",
                        "6000"};
    EXPECT_EQ(planPictureCaption(plan, context, false, dates),
              (std::vector<std::string>{"Ombrel finish plan: Game 07",
                                        "From 1870 AD, base score 3000, growth rate 0.02 a turn, "
                                        "typed as the growth override, maximum score 6000"}));
    // The warning is added as the last line, after the title and the inputs.
    EXPECT_EQ(planPictureCaption(plan, context, true, dates).back(),
              "Out of date: an input has changed since Calculate, which would now give another "
              "plan");
}

}  // namespace
}  // namespace ombrel
