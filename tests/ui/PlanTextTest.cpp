/*
 * Checks the texts made from a finish plan: the table for copying, the line about the best finish
 * and the readouts for one turn. Inputs go through calculate() and planFinishes() first, so the
 * texts are tested on real plans. Dates are passed in as a list indexed by turn, and conditions
 * are addressed by column, where 2 is Cultural 100K.
 */
#include "ui/PlanText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/TurnCalendar.h"

namespace ombrel {
namespace {

std::vector<std::string> calendarDates() {
    std::vector<std::string> dates;
    // The last turn is included, so dates[turn] works for the whole calendar.
    for (int turn = 0; turn <= kLastTurn; ++turn) {
        dates.push_back(dateTextOfSignedYear(signedYearOfTurn(turn)));
    }
    return dates;
}

// 200000 from 1870 AD (turn 400) growing by 2000 a turn: 1884 AD (turn 407) is the last finish
// with an estimate, and the best; every list on 1870 AD.
FinishPlan outgrowingPlan() {
    CalculationInputs in;
    in.score = "200000";
    in.overrideGrowth = "0.01";
    in.currentTurn = 400;
    in.curYear = 1870;
    in.maxScore = "6000";
    in.overrideTurns.fill(400);
    in.finishTurns.fill(400);
    const auto results = calculate(in);
    // Both levels are checked because the result can be missing inside a successful outer value.
    // ASSERT_TRUE would not compile here, as it needs a function that returns void.
    EXPECT_TRUE(results && *results);
    return planFinishes(in, **results);
}

TEST(PlanTextTest, TheCopiedTableHasAHeaderAndAnEmptyCellWhereATurnHasNoEstimate) {
    const std::vector<std::string> dates = calendarDates();
    const FinishPlan plan = outgrowingPlan();
    const std::string table = planTable(plan, dates);
    const std::string header =
        "Finish date\tConquest\tCultural 20K\tCutural 100k\tDiplomatic\tDomination\tSpace Race\n";
    ASSERT_TRUE(table.starts_with(header));
    const std::string first = "1870 AD\t" + planEstimateText(plan, 0, 400);
    EXPECT_EQ(table.substr(header.size(), first.size()), first);
    // 1886 AD is turn 408, one past the last estimate. The row stays, with six tabs and nothing
    // between them, so the columns keep their places.
    EXPECT_NE(table.find("\n1886 AD\t\t\t\t\t\t\n"), std::string::npos);
    EXPECT_TRUE(table.ends_with("\n2050 AD\t\t\t\t\t\t\n"));
    // One header line, plus a row for each turn from 400 to 540, which makes 141.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 141);
}

TEST(PlanTextTest, WhatTheTooltipAndTheChartSayOfTheBestFinish) {
    const std::vector<std::string> dates = calendarDates();
    const FinishPlan plan = outgrowingPlan();
    const std::string best = planEstimateText(plan, 2, 407);
    EXPECT_EQ(bestFinishLine(plan, 2, 400, dates),
              "Finish plan: the best finish date is 1884 AD, for " + best);
    EXPECT_EQ(bestFinishLine(plan, 2, 407, dates),
              "Finish plan: 1884 AD, the finish date picked, is already the best");

    // Conquest from turn 10 with its override at 500: each pass adds 1.0835, rounded to 1, and
    // the estimate tops out at 14604 on turns 14, 15 and 16.
    CalculationInputs flatTop;
    flatTop.score = "2167";
    flatTop.overrideGrowth = "0.0005";
    flatTop.currentTurn = 10;
    flatTop.curYear = -3500;
    flatTop.maxScore = "6000";
    flatTop.overrideTurns.fill(500);
    flatTop.finishTurns.fill(500);
    const auto results = calculate(flatTop);
    ASSERT_TRUE(results && *results);
    const FinishPlan flat = planFinishes(flatTop, **results);
    // Turn 16 already has the top estimate, but of equal finishes the earliest counts as best:
    // turn 14, four steps of 50 years after 3500 BC.
    EXPECT_EQ(bestFinishLine(flat, 0, 16, dates),
              "Finish plan: 3300 BC gives the same 14604 sooner");
    // Cultural 100K alone is picked on its best turn, 407, so its line ends with the remark about
    // the picked date.
    const std::vector<int> picked{400, 400, 407, 400, 400, 400};
    const std::vector<std::string> bests = bestFinishes(plan, picked, dates);
    ASSERT_EQ(bests.size(), 6u);
    EXPECT_EQ(bests[2], "Cultural 100K: best finish 1884 AD, " + best + ", the finish date picked");
    // Entry 0 of the readout is the date line, so column 2 is found at index 3. Turn 410 lies past
    // 407 and has no estimate.
    EXPECT_EQ(planReadout(plan, 410, dates, ConditionNames::Spoken)[3],
              "Cultural 100K: no estimate");
    EXPECT_EQ(planReadout(plan, 410, dates)[0], "Finish date 1890 AD");
}

}  // namespace
}  // namespace ombrel
