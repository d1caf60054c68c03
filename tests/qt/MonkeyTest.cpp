// Random use through every window, from fixed seeds, keeps what must hold after every action
// (see monkey/MonkeyRun.h); the runs that once found a fault are replayed as they were written
// down by scripts/monkey.sh. The actions read and write as text, the same for the same seed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "monkey/MonkeyAction.h"
#include "monkey/MonkeyRun.h"

namespace ombrel::testing {
namespace {

using monkey::Action;
using monkey::ActionGenerator;

std::vector<Action> actionsOf(std::uint32_t seed, int count) {
    ActionGenerator generator(seed);
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        actions.push_back(generator.next());
    }
    return actions;
}

TEST(MonkeyTest, ActionsReadBackAsTheyWereWritten) {
    const std::vector<Action> actions = actionsOf(1, 2000);
    EXPECT_EQ(monkey::fromLines(monkey::toText(actions)), actions);
    EXPECT_EQ(actionsOf(1, 50), actionsOf(1, 50));
    EXPECT_FALSE(monkey::fromText("key main NoSuchKey -"));
    EXPECT_FALSE(monkey::fromText("click main 1"));
}

TEST(MonkeyTest, RandomUseFromFixedSeedsKeepsEveryInvariant) {
    monkey::RunReport all;
    for (const std::uint32_t seed : {20270102u, 1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<Action> actions = actionsOf(seed, 1000);
        const monkey::RunReport report = monkey::runActions(kSampleData, actions);
        ASSERT_FALSE(report.failure)
            << "after action " << report.failure->action << ": " << report.failure->what
            << "\nthe actions up to it:\n"
            << monkey::toText(std::vector<Action>(
                   actions.begin(),
                   actions.begin() + static_cast<std::ptrdiff_t>(report.failure->action + 1)));
        EXPECT_EQ(report.actions, actions.size());
        all.starts += report.starts;
        all.plansShown += report.plansShown;
        all.notesShown += report.notesShown;
        all.calculations += report.calculations;
    }
    // The windows and states the checks are about were reached.
    EXPECT_GT(all.starts, 4);
    EXPECT_GT(all.plansShown, 100);
    EXPECT_GT(all.notesShown, 10);
    EXPECT_GT(all.calculations, 2);
}

// CTest runs this one also at one and a half and twice the scale, which a screen's scale change
// while the program runs does not reach on the offscreen platform.
TEST(MonkeyTest, RandomUseAtTheScaleOfTheScreen) {
    const std::vector<Action> actions = actionsOf(4, 1000);
    const monkey::RunReport report = monkey::runActions(kSampleData, actions);
    ASSERT_FALSE(report.failure) << "after action " << report.failure->action << ": "
                                 << report.failure->what;
}

// Faults random use found, as the monkey shortened them; each must stay fixed.
TEST(MonkeyTest, WhatItOnceFoundStaysFixed) {
    // Each as ombrel-monkey --shrink printed it, one action a line. None so far.
    const std::vector<const char*> found;
    for (const char* actions : found) {
        const monkey::RunReport report =
            monkey::runActions(kSampleData, monkey::fromLines(actions));
        EXPECT_FALSE(report.failure) << actions << "\n" << report.failure->what;
    }
}

}  // namespace
}  // namespace ombrel::testing
