/*
 * Checks calculate() against numbers worked out by hand: the base score, the growth trend, the six
 * victory estimates with the parts they are made of, and the control named when an input is
 * refused. Every test starts from the baseline of fourPassesToTurn270() and changes only the
 * fields a case is about, so an expected number is traced from the baseline plus that change, and
 * an edit to the baseline shifts many expectations at once. The result has two layers: an outer
 * error means refused input, while an empty inner optional means there was nothing to calculate.
 */
#include "estimate/VictoryEstimate.h"

#include <gtest/gtest.h>

#include "HistoryBoxes.h"
#include "estimate/NumberText.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ombrel {
namespace {

using Estimates = std::array<std::string, kVictoryConditions>;

std::array<std::string, kHistoryBoxes> history(std::initializer_list<const char*> texts) {
    // Within ombrel, plain testing finds ombrel::testing, not GoogleTest's namespace, which has to
    // be written ::testing here. The helper takes at most twenty texts, one for each box.
    return testing::historyBoxes(texts);
}

Estimates allSix(const char* caption) {
    Estimates result;
    result.fill(caption);
    return result;
}

// Conquest is row 0 and stands apart because its factor divides the finish turn by the override
// turn; the other five divide the override turn by the finish turn.
Estimates conquestThenRest(const char* conquest, const char* rest) {
    Estimates result = allSix(rest);
    result[0] = conquest;
    return result;
}

// Four passes from turn 266 to every finish at turn 270, where the finish curve is exactly
// 5500. The maximum score 10000 makes the share term equal P, and override turn 0 makes the
// factor 1 for the five rows other than conquest, so each of them shows P + 5500; conquest, with
// its override at 270 too, shows P + 5500 * 1.15 = P + 6325.
CalculationInputs fourPassesToTurn270() {
    CalculationInputs in;
    in.score = "1000";
    in.currentTurn = 266;
    // The year and the points count towards the score only in Final mode, where this baseline
    // would deduct (2050 - 1320) * 2 = 1460.
    in.curYear = 1320;
    in.yearPoints = 2;
    in.maxScore = "10000";
    // Override turn 0 is fine for the last five rows, where it is the numerator. In conquest's
    // slot it would be the divisor, and the calculation would be refused.
    in.overrideTurns = {270, 0, 0, 0, 0, 0};
    in.finishTurns.fill(270);
    return in;
}

// All six conditions with the same override and finish turn, as right after choosing a game.
void everyListAt(CalculationInputs& in, int16_t turn) {
    // With the override equal to the finish turn the ratio is 1 whichever way round it is taken,
    // so every row gets the factor 1.15 and allSix() can state the expectation.
    in.overrideTurns.fill(turn);
    in.finishTurns.fill(turn);
}

// setUp is a plain function pointer, so the lambdas in the table cannot capture anything and can
// only change the inputs they are handed. growth is the text shown for the trend, empty when there
// is none, and not necessarily the rate used.
struct Example {
    const char* name;
    void (*setUp)(CalculationInputs&);
    const char* baseScore;
    const char* growth;
    std::optional<Estimates> estimates;  // nullopt where only the trend is the point
};

TEST(VictoryEstimateTest, WorkedExamples) {
    const Example examples[] = {
        // The growth trend of the history boxes.
        {"trend 1000 1100 1210",
         [](CalculationInputs& in) {
             // Both steps are 0.1, so each of the four passes adds 1000 * 0.1 = 100 and P is 1400:
             // 1400 + 5500 = 6900, and 1400 + 6325 = 7725 for conquest.
             in.history = history({"1000", "1100", "1210"});
         },
         "1000", "0.1000", conquestThenRest("7725", "6900")},
        {"trend 1000 1100 1155",
         [](CalculationInputs& in) {
             // The trend is the mean of the steps, each relative to the score before it: (100/1000
             // + 55/1100) / 2 = 0.075.
             in.history = history({"1000", "1100", "1155"});
         },
         "1000", "0.0750", std::nullopt},
        {"trend 1200 1150 1300 1250",
         [](CalculationInputs& in) {
             // Steps of -0.0417, 0.1304 and -0.0385 average to 0.0168. Dividing the whole change
             // by the first score would give another number, 50/1200/3 = 0.0139.
             in.history = history({"1200", "1150", "1300", "1250"});
         },
         "1000", "0.0168", std::nullopt},
        {"trend 1000 900",
         [](CalculationInputs& in) {
             in.history = history({"1000", "900"});
         },
         "1000", "-0.1000", std::nullopt},
        {"trend 32 33 rounds half away from zero",
         [](CalculationInputs& in) {
             // 1/32 is exactly 0.03125, a tie at the fourth decimal. Rounding half to even would
             // show 0.0312, unlike the projection passes, which do round that way.
             in.history = history({"32", "33"});
         },
         "1000", "0.0313", std::nullopt},
        {"trend ends at the first empty box",
         [](CalculationInputs& in) {
             in.history = history({"1000", "1100", "", "5000"});
         },
         "1000", "0.1000", std::nullopt},
        {"trend of all twenty boxes 1000 to 1190",
         [](CalculationInputs& in) {
             // Twenty scores make nineteen steps of 10, whose rates fall from 10/1000 to 10/1180,
             // with a mean of 0.0092.
             for (std::size_t i = 0; i < in.history.size(); ++i) {
                 in.history[i] = std::to_string(1000 + 10 * i);
             }
         },
         "1000", "0.0092", std::nullopt},
        // 30000 * 0.0033 adds 99 per pass where 1/300 would add 100.
        {"the rate is the shown trend 0.0033, not 1/300",
         [](CalculationInputs& in) {
             in.score = "30000";
             // Ten passes instead of four make the difference visible: 30000 + 10 * 99 = 30990
             // gives 36490, where the unrounded trend would give 36500.
             in.currentTurn = 260;
             in.history = history({"300", "301"});
         },
         "30000", "0.0033", conquestThenRest("37315", "36490")},
        {"empty history keeps and uses the shown trend",
         [](CalculationInputs& in) {
             // The shown trend is itself an input here: 100 grows by 10 a pass to 140, so the five
             // rows show 5640.
             in.score = "100";
             in.shownGrowth = "0.1000";
         },
         "100", "0.1000", conquestThenRest("6465", "5640")},
        {"no override and no trend: rate 0", [](CalculationInputs&) {}, "1000", "",
         conquestThenRest("7325", "6500")},
        {"a typed override wins over the trend",
         [](CalculationInputs& in) {
             // The trend is still worked out and shown as 0.1000, but the passes use 0.05: 1000 +
             // 4 * 50 = 1200, hence 6700.
             in.history = history({"1000", "1100"});
             in.overrideGrowth = ".05";
         },
         "1000", "0.1000", conquestThenRest("7525", "6700")},

        // The base score and the estimates.
        {"base mode keeps the leading zero and works with 500",
         [](CalculationInputs& in) {
             // No pass is made, as the finish is the current turn. The share is 500 * 10000 / 6000
             // = 833.33 and the finish term 1.15 * 1864.20 = 2143.83, together 2977.
             in.score = "0500";
             in.currentTurn = 400;
             in.maxScore = "6000";
             everyListAt(in, 400);
         },
         "0500", "", allSix("2977")},
        {"final score 5000 in 1870 AD",
         [](CalculationInputs& in) {
             // 180 years are left until 2050, at 2 points each: 5000 - 360 = 4640.
             in.score = "5000";
             in.finalMode = true;
             in.currentTurn = 400;
             in.curYear = 1870;
             in.maxScore = "6000";
             everyListAt(in, 400);
         },
         "4640", "", allSix("9877")},
        {"final score 05000 in 2050 AD",
         [](CalculationInputs& in) {
             in.score = "05000";
             in.finalMode = true;
             in.currentTurn = 540;
             in.curYear = 2050;
             in.maxScore = "6000";
             everyListAt(in, 540);
         },
         "5000", "", allSix("8349")},
        {"final score 100 in 4000 BC",
         [](CalculationInputs& in) {
             // The deduction may exceed the score: 100 - 6050 * 1 = -5950. The share term is then
             // -9916.67, and the finish term of 2143.83 leaves a negative estimate, which is shown
             // as it is.
             in.score = "100";
             in.finalMode = true;
             in.currentTurn = 0;
             in.curYear = -4000;
             in.yearPoints = 1;
             in.maxScore = "6000";
             everyListAt(in, 400);
         },
         "-5950", "", allSix("-7773")},
        {"172 passes of +10, overrides at 250",
         [](CalculationInputs& in) {
             // From turn 128 to 300 there are 172 passes, so P is 2720. Conquest's factor is 300 *
             // 0.15 / 250 + 1 = 1.18, the others' 250 * 0.15 / 300 + 1 = 1.125.
             in.overrideGrowth = "0.01";
             in.currentTurn = 128;
             in.maxScore = "6000";
             in.overrideTurns.fill(250);
             in.finishTurns.fill(300);
         },
         "1000", "", conquestThenRest("9947", "9694")},
        {"172 passes of +10, overrides at their finish",
         [](CalculationInputs& in) {
             in.overrideGrowth = "0.01";
             in.currentTurn = 128;
             in.maxScore = "6000";
             everyListAt(in, 300);
         },
         "1000", "", allSix("9809")},
        {"every pass rounds 10.5 to the even 10",
         [](CalculationInputs& in) {
             // Each pass starts from the rounded result of the one before, so the score never
             // leaves 10. Rounding half up would climb to 14 in four passes and show 5514.
             in.score = "10";
             in.overrideGrowth = "0.05";
         },
         "10", "", conquestThenRest("6335", "5510")},
        {"passes round 31.5 33.5 35.5 37.5 to 38",
         [](CalculationInputs& in) {
             in.score = "30";
             in.overrideGrowth = "0.05";
         },
         "30", "", conquestThenRest("6363", "5538")},
        {"a finish at the current turn allows no pass",
         [](CalculationInputs& in) {
             in.overrideGrowth = "0.05";
             in.currentTurn = 270;
         },
         "1000", "", conquestThenRest("7325", "6500")},
        // Space race stops one turn early: no pass, and a finish curve of 5530.55 at turn 269.
        {"each condition projects to its own finish turn",
         [](CalculationInputs& in) {
             in.overrideGrowth = "0.1";
             in.currentTurn = 269;
             in.finishTurns = {270, 270, 270, 270, 270, 269};
         },
         "1000", "", Estimates{"7425", "6600", "6600", "6600", "6600", "6531"}},
        // Conquest 10986.22 at turn 0 and 100K 13.78 at turn 540, both with factor 1.
        {"finish curve at turns 0, 270 and 540",
         [](CalculationInputs& in) {
             // Final mode in 2050 deducts nothing and projects nothing, so P is 0 and each
             // estimate is the finish term alone. Finish turn 0 is accepted for conquest, where it
             // is the numerator: 0 * 0.15 / 1 + 1 = 1.
             in.score = "0";
             in.finalMode = true;
             in.curYear = 2050;
             in.overrideTurns[0] = 1;
             in.finishTurns[0] = 0;
             in.finishTurns[2] = 540;
         },
         "0", "", Estimates{"10986", "5500", "14", "5500", "5500", "5500"}},
        // As T, -1 starts the projection at turn 0 (271 passes of +10); as the conquest
        // override it makes the factor 1 - 270 * 0.15; as a finish turn it allows no pass.
        {"lists without a selection enter as -1",
         [](CalculationInputs& in) {
             // P is 100 + 271 * 10 = 2810, so the middle rows show 8310. Conquest's factor of
             // -39.5 gives 2810 - 217250 = -214440. Space race keeps P at 100 and adds the curve
             // at turn -1, about 10988.
             in.score = "100";
             in.overrideGrowth = "0.1";
             in.currentTurn = -1;
             in.overrideTurns[0] = -1;
             in.finishTurns[5] = -1;
         },
         "100", "", Estimates{"-214440", "8310", "8310", "8310", "8310", "11088"}},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.name);
        // A fresh baseline for each example keeps one example's changes out of the next.
        CalculationInputs in = fourPassesToTurn270();
        example.setUp(in);
        const auto results = calculate(in);
        // Both layers must be asserted before the double dereference below. A failed ASSERT leaves
        // the whole test, so the examples after it do not run.
        ASSERT_TRUE(results.has_value())
            << results.error().control << ": " << results.error().reason;
        ASSERT_TRUE(results->has_value());
        EXPECT_EQ((*results)->baseScore, example.baseScore);
        EXPECT_EQ((*results)->growth, example.growth);
        if (example.estimates) {
            EXPECT_EQ((*results)->estimates, *example.estimates);
        }
    }
}

// The parts each estimate is made of, as the worked examples give them to two decimals.
TEST(VictoryEstimateTest, PartsOfTheWorkedExamples) {
    // What one condition's parts should be. row is the index into the six conditions, so a case
    // lists only the rows that tell something apart.
    struct Row {
        std::size_t row;
        int passes;
        double increment;
        int32_t projected;
        double share;
        double factor;
        double curve;
    };
    // base is given in the order Final mode, points per year, years left, deduction; the Base mode
    // cases leave it as {}.
    struct Case {
        const char* name;
        void (*setUp)(CalculationInputs&);
        RateSource rateSource;
        BaseScoreParts base;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"final score 5000 in 1870 AD: no projection",
         [](CalculationInputs& in) {
             // Final mode uses no rate, which is why the source is None and the passes and the
             // increment are 0. P is the final score itself, and 4640 * 10000 / 6000 = 7733.33.
             in.score = "5000";
             in.finalMode = true;
             in.currentTurn = 400;
             in.curYear = 1870;
             in.maxScore = "6000";
             everyListAt(in, 400);
         },
         RateSource::None,
         {true, 2, 180, 360},
         {{0, 0, 0.0, 4640, 7733.33, 1.15, 1864.20}, {5, 0, 0.0, 4640, 7733.33, 1.15, 1864.20}}},
        {"172 passes of +10 with the typed rate, overrides at 250",
         [](CalculationInputs& in) {
             in.overrideGrowth = "0.01";
             in.currentTurn = 128;
             in.maxScore = "6000";
             in.overrideTurns.fill(250);
             in.finishTurns.fill(300);
         },
         RateSource::Override,
         {},
         {{0, 172, 10.0, 2720, 4533.33, 1.18, 4587.57},
          {1, 172, 10.0, 2720, 4533.33, 1.125, 4587.57}}},
        {"four passes of 1.5 from 30, rounded each time, with the kept trend",
         [](CalculationInputs& in) {
             in.score = "30";
             in.shownGrowth = "0.0500";
         },
         RateSource::KeptTrend,
         {},
         {{3, 4, 1.5, 38, 38.0, 1.0, 5500.0}}},
        {"the finish curve at turns 0 and 540, with the trend of the history",
         [](CalculationInputs& in) {
             // Two equal scores give a trend of 0, and the source is still Trend: a rate of zero
             // is not the same as having no rate.
             in.history = history({"1000", "1000"});
             in.currentTurn = 540;
             in.overrideTurns = {1, 0, 0, 0, 0, 0};
             in.finishTurns = {0, 540, 540, 540, 540, 540};
         },
         RateSource::Trend,
         {},
         {{0, 0, 0.0, 1000, 1000.0, 1.0, 10986.22}, {2, 0, 0.0, 1000, 1000.0, 1.0, 13.78}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationInputs in = fourPassesToTurn270();
        c.setUp(in);
        const auto results = calculate(in);
        ASSERT_TRUE(results.has_value() && results->has_value());
        const CalculationResults& shown = **results;
        EXPECT_EQ(shown.rateSource, c.rateSource);
        EXPECT_EQ(shown.base.finalMode, c.base.finalMode);
        EXPECT_EQ(shown.base.yearPoints, c.base.yearPoints);
        EXPECT_EQ(shown.base.yearsLeft, c.base.yearsLeft);
        EXPECT_EQ(shown.base.deduction, c.base.deduction);
        for (const Row& expected : c.rows) {
            SCOPED_TRACE(expected.row);
            const EstimateParts& parts = shown.parts[expected.row];
            EXPECT_EQ(parts.passes, expected.passes);
            EXPECT_DOUBLE_EQ(parts.increment, expected.increment);
            EXPECT_EQ(parts.projected, expected.projected);
            // Half a unit of the second decimal: share and curve are written in the table to two
            // places, while the factors there are exact up to floating-point error.
            EXPECT_NEAR(parts.share, expected.share, 0.005);
            EXPECT_NEAR(parts.factor, expected.factor, 1e-12);
            EXPECT_NEAR(parts.curve, expected.curve, 0.005);
            // The parts add up to exactly the shown estimate.
            EXPECT_EQ(parts.finishTerm, parts.factor * parts.curve);
            EXPECT_EQ(parts.estimate, parts.share + parts.finishTerm);
            // The shown text must come from rounding the full sum once. Rounding the terms first
            // could differ by one.
            EXPECT_EQ(formatRoundedWhole(parts.estimate), shown.estimates[expected.row]);
        }
    }
}

TEST(VictoryEstimateTest, EmptyScoreDoesNothingWhateverElseIsTyped) {
    CalculationInputs in = fourPassesToTurn270();
    in.score = "";
    // With a score present, the empty maximum score alone would be refused. The empty score has to
    // be noticed before the other boxes are read.
    in.history = history({"x"});
    in.maxScore = "";
    const auto results = calculate(in);
    ASSERT_TRUE(results.has_value());
    EXPECT_FALSE(results->has_value());
}

TEST(VictoryEstimateTest, ProjectedScoreTimes10000MustFit32Bits) {
    struct Case {
        const char* score;
        bool fits;
    };
    // There is no rate here, so P is the typed score. 214748 * 10000 = 2147480000 lies below the
    // 32-bit maximum of 2147483647, and 214749 * 10000 = 2147490000 above it; the negative side
    // has the same edge.
    const Case cases[] = {
        {"214748", true}, {"-214748", true}, {"214749", false}, {"-214749", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        CalculationInputs in = fourPassesToTurn270();
        in.score = c.score;
        EXPECT_EQ(calculate(in).has_value(), c.fits);
    }
}

// Each condition's estimate is the one it gets when it is the only one to finish at its turn,
// whatever the other finish turns are and in whatever order they lie; past the 32-bit limit the
// refusal is that of the first condition, in the window's order, whose finish date passes it.
TEST(VictoryEstimateTest, EachConditionIsEstimatedAtItsOwnFinishTurnInAnyOrder) {
    // The orders are mixed, strictly rising, and with repeated turns, so a projection carried over
    // from one condition to the next would show up as a wrong estimate.
    const std::array<std::array<int16_t, kVictoryConditions>, 4> finishTurns{{
        {370, 290, 540, 330, 290, 300},
        {540, 539, 538, 300, 301, 299},
        {280, 281, 282, 283, 284, 285},
        {540, 270, 450, 270, 500, 270},
    }};
    for (const auto& turns : finishTurns) {
        // The small rates stay in range at every turn. Rate 2 adds 6000 a pass to 3000, so turn
        // 301 still fits with 213000 and turn 302, with 219000, does not; rate -2 passes the limit
        // one turn later.
        for (const char* rate : {"0.02", "-0.03", "2", "-2"}) {
            SCOPED_TRACE(std::string(rate) + " from turn 266 to " + std::to_string(turns[0]));
            CalculationInputs in = fourPassesToTurn270();
            in.score = "3000";
            in.overrideGrowth = rate;
            in.finishTurns = turns;
            const auto all = calculate(in);
            std::optional<std::string> firstRefusal;
            for (std::size_t row = 0; row < kVictoryConditions; ++row) {
                CalculationInputs alone = in;
                // Giving every row this turn removes the influence of the other finish turns,
                // while the overrides and the rest stay the same.
                alone.finishTurns.fill(turns[row]);
                const auto own = calculate(alone);
                if (!own) {
                    // value_or keeps the refusal already held, so the first row in order wins and
                    // later ones do not replace it.
                    firstRefusal = firstRefusal.value_or(own.error().reason);
                    continue;
                }
                if (all && !firstRefusal) {
                    EXPECT_EQ((*all)->estimates[row], (*own)->estimates[row]) << row;
                    EXPECT_EQ((*all)->parts[row].passes, (*own)->parts[row].passes) << row;
                }
            }
            // One refused condition refuses the whole calculation; there are no partial results.
            // It is asserted because the error may be read only when there is no value.
            ASSERT_EQ(all.has_value(), !firstRefusal);
            if (firstRefusal) {
                EXPECT_EQ(all.error().reason, *firstRefusal);
            }
        }
    }
}

struct FaultCase {
    const char* name;
    void (*setUp)(CalculationInputs&);
    const char* control;
};

// Each case breaks one rule on top of an accepted baseline. The index in txtTurnScore counts from
// 0, so txtTurnScore(1) is the second box.
TEST(VictoryEstimateTest, InputBeyondTheLimitsNamesTheControlAtFault) {
    const FaultCase cases[] = {
        {"history box not a number",
         [](CalculationInputs& in) {
             in.history = history({"1000", "11x0"});
         },
         "txtTurnScore(1)"},
        {"history box of spaces",
         [](CalculationInputs& in) {
             // A box of spaces is not an empty box: it does not end the history but is refused as
             // a number.
             in.history = history({"1000", " ", "1200"});
         },
         "txtTurnScore(1)"},
        {"history score beyond 16 bits",
         [](CalculationInputs& in) {
             in.history = history({"1000", "1100", "32768"});
         },
         "txtTurnScore(2)"},
        {"history step beyond 16 bits",
         [](CalculationInputs& in) {
             // Both scores fit 16 bits, but the step between them, 60000, does not. The later box
             // of the pair is named.
             in.history = history({"-30000", "30000"});
         },
         "txtTurnScore(1)"},
        {"history score 0 followed by a filled box",
         [](CalculationInputs& in) {
             // The score 0 would be the divisor of the step to the next box, so the box holding it
             // is named and not the one after it.
             in.history = history({"1000", "0", "5"});
         },
         "txtTurnScore(1)"},
        {"history box 0 alone", [](CalculationInputs& in) { in.history = history({"1000"}); },
         "txtTurnScore(1)"},
        {"override not a number", [](CalculationInputs& in) { in.overrideGrowth = "1.2.3"; },
         "txtOvrGrowth"},
        {"override a lone point", [](CalculationInputs& in) { in.overrideGrowth = "."; },
         "txtOvrGrowth"},
        {"kept trend not a number", [](CalculationInputs& in) { in.shownGrowth = "abc"; },
         "lblGrowth"},
        {"max score empty", [](CalculationInputs& in) { in.maxScore = ""; }, "txtMaxScore"},
        {"max score not a number", [](CalculationInputs& in) { in.maxScore = "60a0"; },
         "txtMaxScore"},
        {"max score 0", [](CalculationInputs& in) { in.maxScore = "0"; }, "txtMaxScore"},
        {"max score rounding to 0", [](CalculationInputs& in) { in.maxScore = "0.5"; },
         "txtMaxScore"},
        {"max score beyond 32 bits", [](CalculationInputs& in) { in.maxScore = "2147483648"; },
         "txtMaxScore"},
        {"base score not a number", [](CalculationInputs& in) { in.score = "12a"; }, "txtScore"},
        {"final score not a number",
         [](CalculationInputs& in) {
             in.finalMode = true;
             in.score = "12a";
         },
         "txtScore"},
        {"final mode without a game",
         [](CalculationInputs& in) {
             in.finalMode = true;
             in.yearPoints = std::nullopt;
         },
         "ddGame"},
        {"final deduction beyond 16 bits: 6 points in 4000 BC",
         [](CalculationInputs& in) {
             // 6050 years at 6 points are 36300, above the 16-bit maximum of 32767; 5 points would
             // still fit with 30250.
             in.finalMode = true;
             in.yearPoints = 6;
             in.curYear = -4000;
         },
         "ddTurn"},
        {"final years left beyond 16 bits",
         [](CalculationInputs& in) {
             // 2050 + 30718 = 32768 is one above the 16-bit maximum. With 0 points the deduction
             // is 0, so only the count of years can be at fault.
             in.finalMode = true;
             in.yearPoints = 0;
             in.curYear = -30718;
         },
         "ddTurn"},
        {"rounded-down base score beyond 32 bits",
         [](CalculationInputs& in) { in.score = "-2147483648.5"; }, "txtScore"},
        {"base score times 10000 beyond 32 bits",
         [](CalculationInputs& in) { in.score = "300000"; }, "txtScore"},
        {"final score times 10000 beyond 32 bits, override unused",
         [](CalculationInputs& in) {
             // The override plays no part in Final mode, so the blame goes to the score although a
             // rate is typed.
             in.finalMode = true;
             in.score = "300000";
             in.overrideGrowth = "0.1";
         },
         "txtScore"},
        {"projection beyond 32 bits by the override",
         [](CalculationInputs& in) {
             // The first pass would add 30000 * 100000 = 3000000000, which leaves 32 bits even
             // before the factor of 10000.
             in.score = "30000";
             in.overrideGrowth = "100000";
         },
         "txtOvrGrowth"},
        {"projection times 10000 beyond 32 bits by the override",
         [](CalculationInputs& in) {
             // The score on its own fits, as 200000 * 10000 is 2000000000. The first pass makes it
             // 220000, which does not, so the typed rate is named.
             in.score = "200000";
             in.overrideGrowth = "0.1";
         },
         "txtOvrGrowth"},
        {"projection times 10000 beyond 32 bits by the trend",
         [](CalculationInputs& in) {
             // The trend is 1, so the first pass doubles the score to 400000. With no typed rate
             // to name, the fault falls on the score.
             in.score = "200000";
             in.history = history({"1000", "2000"});
         },
         "txtScore"},
        {"conquest override at turn 0", [](CalculationInputs& in) { in.overrideTurns[0] = 0; },
         "ddConquest"},
        {"20K finish at turn 0", [](CalculationInputs& in) { in.finishTurns[1] = 0; },
         "dd20KFinish"},
        {"space race finish at turn 0", [](CalculationInputs& in) { in.finishTurns[5] = 0; },
         "ddSpaceFinish"},
    };
    // Shows first that the untouched baseline is accepted; otherwise a refusal below might not
    // come from the case's own change.
    ASSERT_TRUE(calculate(fourPassesToTurn270()).has_value());
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationInputs in = fourPassesToTurn270();
        c.setUp(in);
        const auto results = calculate(in);
        ASSERT_FALSE(results.has_value());
        EXPECT_EQ(results.error().control, c.control);
    }
}

}  // namespace
}  // namespace ombrel
