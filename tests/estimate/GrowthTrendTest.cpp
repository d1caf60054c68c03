/*
 * Checks the growth trend read from the history boxes: the mean of the relative steps between
 * neighbouring scores, shown with four decimals. The scan goes from box 0 to the first empty box,
 * and its result has two layers: an error naming a box and a problem, or an optional caption. The
 * last test covers the companion function that reports which filled boxes the scan leaves out.
 */
#include "estimate/GrowthTrend.h"

#include <gtest/gtest.h>

#include "HistoryBoxes.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ombrel {
namespace {

// Inside this namespace "testing" means ombrel::testing, not GoogleTest's namespace. At most
// kHistoryBoxes texts may be given.
std::array<std::string, kHistoryBoxes> boxes(std::initializer_list<const char*> texts) {
    return testing::historyBoxes(texts);
}

// The worked histories run through the Calculate tests; these are the limits of the scan.
TEST(GrowthTrendTest, ScoresAtTheLimits) {
    struct Case {
        const char* name;
        std::array<std::string, kHistoryBoxes> history;
        const char* caption;
    };
    // A step is divided by the earlier score, so a 0 in last place is harmless: (0 - 1000) / 1000
    // = -1. From -1 to 32766 the step is 32767, the largest that fits 16 bits. 12.5 and 13.5
    // become 12 and 14, giving 2 / 12 = 0.1667 rather than 1 / 12.5 = 0.08.
    const Case cases[] = {
        {"a last score of 0 divides nothing", boxes({"1000", "0"}), "-1.0000"},
        {"the widest 16-bit step", boxes({"-1", "32766"}), "-32767.0000"},
        {"scores round halves to even before the step", boxes({"12.5", "13.5"}), "0.1667"},
        {"a box after the first empty one is never read", boxes({"1000", "1100", "", "x"}),
         "0.1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caption = growthTrendCaption(c.history);
        ASSERT_TRUE(caption.has_value());
        EXPECT_EQ(caption->value_or("(kept)"), c.caption);
    }
}

TEST(GrowthTrendTest, FaultsNameTheLowestBoxAtFault) {
    struct Case {
        const char* name;
        std::array<std::string, kHistoryBoxes> history;
        TrendFault fault;
    };
    // The number is the index of the box to blame. A step too wide is charged to its later box, a
    // zero divisor to the box that holds the 0. With box 0 alone the blame falls on box 1, where
    // the second score is lacking, even if box 0 holds 0, since nothing is divided by it.
    const Case cases[] = {
        {"not a number", boxes({"1000", "1100", "12x"}), {2, TrendProblem::NotANumber}},
        {"spaces are not empty", boxes({" ", "1100"}), {0, TrendProblem::NotANumber}},
        {"beyond 16 bits", boxes({"32768", "1"}), {0, TrendProblem::ScoreOutOfRange}},
        {"step beyond 16 bits", boxes({"-1", "32767"}), {1, TrendProblem::StepOutOfRange}},
        {"zero divisor", boxes({"0", "5"}), {0, TrendProblem::ZeroDivisor}},
        {"zero divisor before a bad box",
         boxes({"1000", "0", "x"}),
         {1, TrendProblem::ZeroDivisor}},
        {"box 0 alone", boxes({"1000"}), {1, TrendProblem::NoStep}},
        {"box 0 alone holding 0", boxes({"0"}), {1, TrendProblem::NoStep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caption = growthTrendCaption(c.history);
        ASSERT_FALSE(caption.has_value());
        EXPECT_EQ(caption.error(), c.fault);
    }
}

// The history typed row by row, as a user reads the grid: the reading takes boxes 0 and 1 and
// stops at box 2, so the boxes to the right are never read.
TEST(GrowthTrendTest, TheBoxesAfterTheFirstEmptyOneAreUnread) {
    struct Case {
        const char* name;
        std::array<std::string, kHistoryBoxes> history;
        int firstEmpty;
        std::vector<int> filledAfter;
    };
    std::array<std::string, kHistoryBoxes> byRows;
    // Boxes are numbered down columns of five, so typing along the top row fills 0, 5, 10 and 15,
    // and the second row starts at box 1.
    for (const auto& [box, score] : {std::pair<std::size_t, const char*>{0, "1000"},
                                     {5, "1100"},
                                     {10, "1200"},
                                     {15, "1300"},
                                     {1, "1400"},
                                     {6, "1500"}}) {
        byRows[box] = score;
    }
    std::array<std::string, kHistoryBoxes> full;
    full.fill("1000");
    // With no empty box, firstEmpty is kHistoryBoxes, one past the last index.
    const Case cases[] = {
        {"typed by rows", byRows, 2, {5, 6, 10, 15}},
        {"read down the columns", boxes({"1000", "1100", "1200"}), 3, {}},
        {"all twenty", full, kHistoryBoxes, {}},
        {"box 0 empty", boxes({"", "5"}), 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnreadHistory unread = unreadHistoryBoxes(c.history);
        EXPECT_EQ(unread.firstEmpty, c.firstEmpty);
        EXPECT_EQ(unread.filledAfter, c.filledAfter);
    }
    // What the trend makes of the rows: 1000 and 1400 alone.
    EXPECT_EQ(growthTrendCaption(byRows)->value_or(""), "0.4000");
}

}  // namespace
}  // namespace ombrel
