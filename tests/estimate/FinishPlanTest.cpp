#include "estimate/FinishPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrel {
namespace {

constexpr std::size_t kConquest = 0;
constexpr std::size_t kSpaceRace = 5;

// Base mode at turn 128 with every override and finish list at turn 300, a typed rate and the
// maximum score 10000: only the score and the rate differ between the cases below.
CalculationInputs baseModeAt128(const char* score, const char* rate) {
    CalculationInputs in;
    in.score = score;
    in.overrideGrowth = rate;
    in.currentTurn = 128;
    in.curYear = 10;
    in.yearPoints = 2;
    in.maxScore = "10000";
    in.overrideTurns.fill(300);
    in.finishTurns.fill(300);
    return in;
}

// The same at another current turn and maximum score, with every list on `lists`.
CalculationInputs atTurn(CalculationInputs in, int16_t turn, int16_t year, const char* maxScore,
                         int16_t lists) {
    in.currentTurn = turn;
    in.curYear = year;
    in.maxScore = maxScore;
    in.overrideTurns.fill(lists);
    in.finishTurns.fill(lists);
    return in;
}

FinishPlan planOf(const CalculationInputs& in) {
    const auto results = calculate(in);
    if (!results || !*results) {
        ADD_FAILURE() << "the calculation was refused";
        return {};
    }
    return planFinishes(in, **results);
}

int turnsWithoutValue(const ConditionPlan& plan) {
    int count = 0;
    for (const auto& estimate : plan.estimates) {
        count += estimate ? 0 : 1;
    }
    return count;
}

TEST(FinishPlanTest, BestFinish) {
    struct Case {
        const char* name;
        CalculationInputs in;
        std::size_t row;
        int firstTurn;
        std::optional<int> bestTurn;
        std::optional<int64_t> bestEstimate;
        int turnsWithoutValue;
    };
    CalculationInputs finalMode = atTurn(baseModeAt128("5000", ""), 400, 1870, "6000", 400);
    finalMode.finalMode = true;
    // Conquest from turn 10 with its override at 500: each pass adds 1.0835, rounded to 1, and
    // the estimate tops out at 14604 on turns 14, 15 and 16.
    const CalculationInputs flatTop =
        atTurn(baseModeAt128("2167", "0.0005"), 10, -3500, "6000", 500);
    CalculationInputs fromTurn0 = baseModeAt128("1000", "0.01");
    fromTurn0.currentTurn = 0;
    fromTurn0.curYear = -4000;
    fromTurn0.overrideTurns = {1, 300, 300, 300, 300, 300};
    // Calculate accepts it at finish turn 130; the plan goes on past where it could.
    CalculationInputs outgrowing = baseModeAt128("200000", "0.01");
    outgrowing.finishTurns.fill(130);
    CalculationInputs noSelection = baseModeAt128("1000", "0.01");
    noSelection.currentTurn = -1;

    const Case cases[] = {
        // A share term that gains 60 a turn outgrows the finish curve's fall: finish last.
        {"rising", baseModeAt128("3000", "0.02"), kSpaceRace, 128, 540, 27735, 0},
        {"rising, conquest", baseModeAt128("3000", "0.02"), kConquest, 128, 540, 27737, 0},
        // 10 a turn does not: finish as early as possible.
        {"falling", baseModeAt128("1000", "0.01"), kSpaceRace, 128, 128, 13708, 0},
        {"falling, conquest", baseModeAt128("1000", "0.01"), kConquest, 128, 128, 11004, 0},
        {"equal estimates: the earliest", flatTop, kConquest, 10, 14, 14604, 0},
        // 200000 grows by 2000 a turn: from turn 136 on, P x 10000 leaves 32 bits.
        {"refused turns", outgrowing, kSpaceRace, 128, 135, 226332, 405},
        {"turn 0 has no ratio", fromTurn0, kSpaceRace, 0, 1, 506273, 1},
        {"no selected turn: from turn 0", noSelection, kSpaceRace, 0, 1, 506283, 1},
        // No projection: 4640 of a final score, as the label shows it at turn 400.
        {"Final mode", finalMode, kSpaceRace, 400, 400, 9877, 0},
        {"Final mode, conquest", finalMode, kConquest, 400, 400, 9877, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinishPlan plan = planOf(c.in);
        const ConditionPlan& condition = plan.conditions[c.row];
        EXPECT_EQ(plan.firstTurn, c.firstTurn);
        EXPECT_EQ(condition.estimates.size(), std::size_t(541 - c.firstTurn));
        EXPECT_EQ(condition.bestTurn, c.bestTurn);
        if (c.bestTurn) {
            EXPECT_EQ(plan.estimate(c.row, *c.bestTurn), c.bestEstimate);
        }
        EXPECT_EQ(turnsWithoutValue(condition), c.turnsWithoutValue);
        EXPECT_FALSE(plan.estimate(c.row, c.firstTurn - 1));
        EXPECT_FALSE(plan.estimate(c.row, 541));
    }
}

// The estimate of one condition at finish turn F, worked out from nothing for each F: a model
// of the calculation written apart from the program's, with 64-bit arithmetic and its own range
// checks. Nothing when the calculation would refuse it.
std::optional<int64_t> modelEstimate(double base, double rate, bool finalMode, int currentTurn,
                                     int64_t maxScore, bool conquest, int overrideTurn,
                                     int finish) {
    constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
    const auto floored = static_cast<int64_t>(std::floor(base));
    int64_t projected = floored;
    if (!finalMode) {
        for (int turn = currentTurn + 1; turn <= finish; ++turn) {
            const double next = std::nearbyint(static_cast<double>(floored) * rate +
                                               static_cast<double>(projected));
            if (!(next >= double(kMin32) && next <= double(kMax32))) {
                return std::nullopt;
            }
            projected = static_cast<int64_t>(next);
        }
    }
    if (projected * 10000 < kMin32 || projected * 10000 > kMax32) {
        return std::nullopt;
    }
    const int numerator = conquest ? finish : overrideTurn;
    const int denominator = conquest ? overrideTurn : finish;
    if (denominator == 0) {
        return std::nullopt;
    }
    const double share = double(projected * 10000) / double(maxScore);
    const double factor = (numerator * 0.15) / denominator + 1;
    const double curve = (1 - std::sin(finish / 180.0 - 1.5)) * 5500;
    return static_cast<int64_t>(std::nearbyint(share + factor * curve));
}

// Generated calculations: the plan holds at every turn what the model gives, its best turn is
// the model's, and at each condition's picked finish turn it holds what the label shows.
TEST(FinishPlanTest, AgreesWithAModelAndWithTheLabelsOverGeneratedCalculations) {
    std::mt19937 random(20261214);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int planned = 0;
    int limited = 0;
    for (int round = 0; round < 60; ++round) {
        CalculationInputs in;
        in.finalMode = between(0, 3) == 0;
        in.currentTurn = static_cast<int16_t>(between(-1, 540));
        in.curYear = static_cast<int16_t>(between(-4000, 2050));
        in.yearPoints = static_cast<int16_t>(between(-5, 5));
        // Scores from small to near the 32-bit share limit, so some plans run out of range.
        const int magnitude = between(0, 2) == 0 ? 210000 : 20000;
        in.score = std::to_string(between(0, magnitude));
        const int rateTenThousandths = between(-300, 300);
        in.overrideGrowth = (rateTenThousandths < 0 ? "-0." : "0.") +
                            std::to_string(10000 + std::abs(rateTenThousandths)).substr(1);
        in.maxScore = std::to_string(between(0, 1) == 0 ? between(1, 50000) : -between(1, 50000));
        // Half the rounds finish every condition soon after the current turn, which Calculate
        // accepts while the plan goes on into the limits.
        const int finishesWithin = round % 2 == 0 ? 540 : 3;
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            in.overrideTurns[row] = static_cast<int16_t>(between(-1, 540));
            const int first = std::max<int>(in.currentTurn, 0);
            in.finishTurns[row] =
                static_cast<int16_t>(between(first, std::min(540, first + finishesWithin)));
        }
        const auto results = calculate(in);
        if (!results || !*results) {
            continue;  // a refused calculation has no plan
        }
        ++planned;
        const FinishPlan plan = planFinishes(in, **results);
        const double base = std::strtod((*results)->baseScore.c_str(), nullptr);
        const double rate = std::strtod(in.overrideGrowth.c_str(), nullptr);
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            SCOPED_TRACE("round " + std::to_string(round) + ", row " + std::to_string(row));
            std::optional<int> bestTurn;
            int64_t best = 0;
            for (int turn = plan.firstTurn; turn <= 540; ++turn) {
                const auto expected =
                    modelEstimate(base, rate, in.finalMode, in.currentTurn, std::stoll(in.maxScore),
                                  row == kConquest, in.overrideTurns[row], turn);
                ASSERT_EQ(plan.estimate(row, turn), expected) << "turn " << turn;
                if (expected && (!bestTurn || *expected > best)) {
                    bestTurn = turn;
                    best = *expected;
                }
            }
            EXPECT_EQ(plan.conditions[row].bestTurn, bestTurn);
            // The best is at the limit where the turn after it would be refused.
            const bool atLimit =
                bestTurn && *bestTurn < 540 &&
                !modelEstimate(base, rate, in.finalMode, in.currentTurn, std::stoll(in.maxScore),
                               row == kConquest, in.overrideTurns[row], *bestTurn + 1);
            EXPECT_EQ(plan.conditions[row].bestAtLimit, atLimit);
            limited += atLimit ? 1 : 0;
            const auto atPicked = plan.estimate(row, in.finishTurns[row]);
            ASSERT_TRUE(atPicked);
            EXPECT_EQ(std::to_string(*atPicked), (*results)->estimates[row]);
        }
    }
    EXPECT_GT(planned, 20);  // the generator still reaches plans
    EXPECT_GT(limited, 5);   // and bests that the limit cuts
}

// A best finish is flagged only where the limit cuts the estimates off while they still rise;
// each turn without an estimate says why.
TEST(FinishPlanTest, ABestThatIsOnlyTheLimitSaysSo) {
    struct Case {
        const char* name;
        CalculationInputs in;
        std::size_t row;
        int bestTurn;
        bool atLimit;
        PlanGap gapAfterBest;
    };
    // 200000 grows by 2000 a turn from 1870 AD: refused from turn 408 on, while still rising.
    CalculationInputs cut = baseModeAt128("200000", "0.01");
    cut = atTurn(cut, 400, 1870, "6000", 400);
    // 150000 grows by 150 a turn from turn 0 over a maximum score of 1000000: the finish curve
    // falls faster than the share term rises, so the first finish with a ratio is the best,
    // and the refused turns come only long after it.
    CalculationInputs peakThenRefused = baseModeAt128("150000", "0.001");
    peakThenRefused = atTurn(peakThenRefused, 0, -4000, "1000000", 300);
    const Case cases[] = {
        {"a rise cut by the limit", cut, kSpaceRace, 407, true, PlanGap::Beyond32Bits},
        {"a peak, lower estimates, then refused turns", peakThenRefused, kSpaceRace, 1, false,
         PlanGap::None},
        {"the best at the last turn", baseModeAt128("3000", "0.02"), kSpaceRace, 540, false,
         PlanGap::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinishPlan plan = planOf(c.in);
        const ConditionPlan& condition = plan.conditions[c.row];
        EXPECT_EQ(condition.bestTurn, c.bestTurn);
        EXPECT_EQ(condition.bestAtLimit, c.atLimit);
        EXPECT_EQ(plan.bestLimit(c.row), c.atLimit ? PlanGap::Beyond32Bits : PlanGap::None);
        EXPECT_EQ(plan.gap(c.row, c.bestTurn + 1), c.gapAfterBest);
        for (int turn = plan.firstTurn; turn <= 540; ++turn) {
            EXPECT_EQ(plan.estimate(c.row, turn).has_value(),
                      plan.gap(c.row, turn) == PlanGap::None)
                << "turn " << turn;
        }
    }
    // The turns refused come after the peak, not right after it.
    const FinishPlan peak = planOf(peakThenRefused);
    EXPECT_EQ(peak.gap(kSpaceRace, 0), PlanGap::RatioOverTurn0);
    EXPECT_EQ(peak.gap(kSpaceRace, 400), PlanGap::None);
    EXPECT_EQ(peak.gap(kSpaceRace, 540), PlanGap::Beyond32Bits);
}

// What Calculate would say at a finish date the plan has no estimate for is what it says when
// that date is picked: its refusal, word for word; a current turn outside the calendar is
// refused before any plan is made.
TEST(FinishPlanTest, ARefusedTurnHasCalculatesWords) {
    CalculationInputs in = atTurn(baseModeAt128("200000", "0.01"), 400, 1870, "6000", 400);
    const FinishPlan plan = planOf(in);
    EXPECT_FALSE(finishRefusal(plan, kSpaceRace, 407));
    in.finishTurns[kSpaceRace] = 420;
    const auto refused = calculate(in);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(finishRefusal(plan, kSpaceRace, 420), refused.error().reason);
    EXPECT_NE(refused.error().reason.find("1910 AD"), std::string::npos) << refused.error().reason;

    CalculationInputs beyond = in;
    beyond.finishTurns.fill(400);
    const auto results = calculate(beyond);
    ASSERT_TRUE(results && *results);
    beyond.currentTurn = 541;
    EXPECT_THROW(planFinishes(beyond, **results), std::invalid_argument);
}

}  // namespace
}  // namespace ombrel
