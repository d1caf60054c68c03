#include "ui/ControlHelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ProgramFixture.h"
#include "gamedata/TextEncoding.h"
#include "ui/AccessibleText.h"
#include "ui/TextLines.h"
#include "ui/VictoryRows.h"

namespace ombrel {
namespace {

using testing::record;

// Reference dates at turns 290, 314, 370, 330, 300 and 340; year points 2.
const std::string kGame = record("07", "6000", 2, "1500, 1620, 1810, 1700, 1550, 1750");

class ControlHelpTest : public testing::ProgramFixture {
  protected:
    void SetUp() override { start(kGame); }

    std::string toolTip(std::string_view name) {
        return controlHelp(*program, controlSpec(name)).toolTip;
    }

    // The numbers a tooltip gives after `before`, as written there.
    std::vector<std::string> numbersAfter(std::string_view name, const std::string& before) {
        std::string text = toolTip(name);
        std::replace(text.begin(), text.end(), '\n', ' ');  // lines wrapped to fit a screen
        std::smatch found;
        EXPECT_TRUE(std::regex_search(text, found,
                                      std::regex(before + "([-0-9]+)(?: and | to )?([-0-9]*)")))
            << text;
        return {found[1].str(), found[2].str()};
    }

    // Whether Calculate takes the window as it is now.
    bool calculates() {
        beeps = 0;
        window().cmdCalc.click();
        return beeps == 0;
    }
};

// Every input and result has a tooltip, in lines short enough for a narrow screen: the window
// system draws a tooltip as it is, however wide.
TEST_F(ControlHelpTest, EveryInputAndResultSaysWhatItTakesOrShows) {
    window().txtScore.setText("1000");
    for (const bool calculated : {false, true}) {
        if (calculated) {
            window().cmdCalc.click();
            window().txtScore.setText("1001");  // out of date: one line more
        }
        for (const ControlSpec& design : windowLayout()) {
            SCOPED_TRACE(std::string(design.name));
            // What takes the focus or shows a value: the controls with an accessible name.
            if (!accessibleText(design)) {
                continue;
            }
            const std::string text = toolTip(design.name);
            EXPECT_FALSE(text.empty());
            std::size_t start = 0;
            for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
                end = text.find('\n', start);
                EXPECT_LE(decodeCharacters(text.substr(start, end - start)).size(),
                          kToolTipLineLength);
            }
        }
    }
}

// The limits a tooltip gives are those Calculate applies: the value at the limit is taken and
// the next one beyond it is refused.
TEST_F(ControlHelpTest, TheLimitsGivenAreTheLimitsChecked) {
    WindowModel& w = window();
    w.txtScore.setText("1000");
    ASSERT_TRUE(calculates());

    const std::string largestHistory = numbersAfter("txtTurnScore(3)", "up to ")[0];
    w.txtTurnScore[0].setText(largestHistory);
    w.txtTurnScore[1].setText(largestHistory);
    EXPECT_TRUE(calculates());
    w.txtTurnScore[1].setText(std::to_string(std::stol(largestHistory) + 1));
    EXPECT_FALSE(calculates());
    w.txtTurnScore[0].setText("");
    w.txtTurnScore[1].setText("");

    const auto maxScores = numbersAfter("txtMaxScore", "from ");
    for (const std::string& limit : maxScores) {
        w.txtMaxScore.setText(limit);
        EXPECT_TRUE(calculates()) << limit;
    }
    w.txtMaxScore.setText(std::to_string(std::stoll(maxScores[1]) + 1));
    EXPECT_FALSE(calculates());
    w.txtMaxScore.setText("0");
    EXPECT_FALSE(calculates());
    w.txtMaxScore.setText("6000");

    // Every finish list on the current turn: the score is projected nowhere.
    for (const VictoryRow& row : kVictoryRows) {
        (w.*row.finishList).userPick(128);
    }
    const std::string largestScore = numbersAfter("txtScore", "must be at most ")[0];
    w.txtScore.setText(largestScore);
    EXPECT_TRUE(calculates());
    w.txtScore.setText(std::to_string(std::stol(largestScore) + 1));
    EXPECT_FALSE(calculates());

    std::string turns = toolTip("ddTurn");
    std::replace(turns.begin(), turns.end(), '\n', ' ');
    EXPECT_NE(turns.find("from " + w.ddTurn.itemText(0) + " to " +
                         w.ddTurn.itemText(w.ddTurn.itemCount() - 1)),
              std::string::npos)
        << turns;
}

// Final mode's deduction: where it is beyond its limit, the tooltip says so in Calculate's words
// and names the first current turn from which it is not, the turn Calculate takes.
TEST_F(ControlHelpTest, TheFinalTooltipNamesTheDeductionsLimitWhereCalculateRefusesIt) {
    start(record("07", "6000", 10, "1500, 1620, 1810, 1700, 1550, 1750"));
    WindowModel& w = window();
    w.optFinal.choose();
    w.txtScore.setText("50000");
    w.ddTurn.userPick(w.ddTurn.itemCount() - 1);
    EXPECT_NE(toolTip("optFinal").find("that is 0 years: 0 points"), std::string::npos);

    const auto turnOf = [&](const std::string& date) {
        int turn = 0;
        while (turn < w.ddTurn.itemCount() && w.ddTurn.itemText(turn) != date) {
            ++turn;
        }
        return turn;
    };
    w.ddTurn.userPick(turnOf("2150 BC"));  // 4200 years at 10 points
    std::string text = toolTip("optFinal");
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find("42000 points, must be at most 32767"), std::string::npos) << text;
    w.clearNote();
    EXPECT_FALSE(calculates());
    EXPECT_NE(text.find(window().note()->text), std::string::npos) << window().note()->text;

    std::smatch from;
    ASSERT_TRUE(std::regex_search(text, from, std::regex("from ([0-9]+ [BCAD]{2}) on"))) << text;
    const int firstTurn = turnOf(from[1].str());
    w.ddTurn.userPick(firstTurn);
    EXPECT_TRUE(calculates());
    w.ddTurn.userPick(firstTurn - 1);
    EXPECT_FALSE(calculates());
}

// After a Calculate, a change of any input it reads marks its results out of date until the
// next one; their values stay. Inputs set back as they were match the results again.
TEST_F(ControlHelpTest, ResultsAreOutOfDateOnceAnInputTheyWereCalculatedFromChanges) {
    struct Case {
        const char* name;
        void (*change)(WindowModel&);
    };
    const Case cases[] = {
        {"the score", [](WindowModel& w) { w.txtScore.setText("1001"); }},
        {"Final", [](WindowModel& w) { w.optFinal.choose(); }},
        {"the current turn", [](WindowModel& w) { w.ddTurn.userPick(129); }},
        {"a history box", [](WindowModel& w) { w.txtTurnScore[7].setText("5"); }},
        {"the growth override", [](WindowModel& w) { w.txtOvrGrowth.setText("0.1"); }},
        {"the maximum score", [](WindowModel& w) { w.txtMaxScore.setText("6001"); }},
        {"an override date", [](WindowModel& w) { w.ddSpace.userPick(200); }},
        {"a finish date", [](WindowModel& w) { w.dd100KFinish.userPick(500); }},
    };
    EXPECT_FALSE(program->resultsOutOfDate());  // nothing calculated yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        window().txtScore.setText("1000");
        window().cmdCalc.click();
        ASSERT_FALSE(program->resultsOutOfDate());
        const std::string shown = window().lblConquestScore.caption();
        c.change(window());
        EXPECT_TRUE(program->resultsOutOfDate());
        EXPECT_EQ(window().lblConquestScore.caption(), shown);
        for (const char* result :
             {"lblBaseScore", "lblGrowth", "lblConquestScore", "lblSpaceScore"}) {
            const ControlHelp help = controlHelp(*program, controlSpec(result));
            EXPECT_TRUE(help.outOfDate) << result;
            EXPECT_TRUE(help.toolTip.starts_with(kOutOfDate)) << result;
            EXPECT_TRUE(help.description.starts_with(kOutOfDate)) << result;
        }
        window().cmdCalc.click();
        EXPECT_FALSE(program->resultsOutOfDate());
    }

    // Back as it was: the results match the inputs again. A refused Calculate changes nothing.
    SetUp();
    window().txtScore.setText("1000");
    window().cmdCalc.click();
    window().optFinal.choose();
    EXPECT_TRUE(program->resultsOutOfDate());
    window().optBase.choose();
    EXPECT_FALSE(program->resultsOutOfDate());
    window().txtMaxScore.setText("0");
    window().cmdCalc.click();
    EXPECT_TRUE(program->resultsOutOfDate());
}

// An empty history box shows its place in the reading order: down each column.
TEST_F(ControlHelpTest, EachHistoryBoxShowsItsPlaceInTheReadingOrder) {
    for (int box = 0; box < kHistoryBoxes; ++box) {
        const std::string name = "txtTurnScore(" + std::to_string(box) + ")";
        EXPECT_EQ(controlHelp(*program, controlSpec(name)).placeholder, std::to_string(box + 1));
    }
    EXPECT_EQ(controlHelp(*program, controlSpec("txtScore")).placeholder, "");
}

}  // namespace
}  // namespace ombrel

namespace ombrel {
namespace {

class ControlHelpStateTest : public testing::ProgramFixture {};

// A view makes a control's help again only when HelpState changes, and only for the controls
// that follow it: so across a session, a control that does not follow it keeps its first help,
// and one that does has the same help whenever the state is one seen before. The estimates'
// help without its best finish is the whole help but its last line.
TEST_F(ControlHelpStateTest, TheHelpChangesOnlyWithTheStateItFollows) {
    start(testing::record("07", "6000", 2, "1500, 1620, 1810, 1700, 1550, 1750") +
          testing::record("08", "9000", -3, "1450, 1600, 1800, 1700, 1500, 1760"));
    using Action = void (*)(WindowModel&);
    const Action actions[] = {
        [](WindowModel& w) { w.txtScore.setText("1000"); },
        [](WindowModel& w) { w.cmdCalc.click(); },
        [](WindowModel& w) { w.ddTurn.userPick(300); },
        [](WindowModel& w) { w.optFinal.choose(); },
        [](WindowModel& w) { w.cmdCalc.click(); },
        [](WindowModel& w) { w.ddGame.userPick(0); },
        [](WindowModel& w) { w.txtTurnScore[0].setText("900"); },
        [](WindowModel& w) { w.txtTurnScore[1].setText("950"); },
        [](WindowModel& w) { w.optBase.choose(); },
        [](WindowModel& w) { w.cmdCalc.click(); },
        [](WindowModel& w) { w.ddSpaceFinish.userPick(500); },
        [](WindowModel& w) { w.ddSpaceFinish.userPick(340); },
        [](WindowModel& w) { w.txtOvrGrowth.setText("0.02"); },
        [](WindowModel& w) { w.cmdCalc.click(); },
        [](WindowModel& w) { w.txtMaxScore.setText("0"); },
        [](WindowModel& w) { w.cmdCalc.click(); },  // refused: the results stay
        [](WindowModel& w) { w.ddTurn.userPick(350); },
        [](WindowModel& w) { w.ddGame.userPick(1); },
    };
    struct Seen {
        std::string name;
        HelpState state;
        std::string toolTip;
        std::string description;
    };
    std::vector<Seen> seen;
    const auto check = [&](int step) {
        const HelpState state = helpState(*program);
        for (const ControlSpec& design : windowLayout()) {
            SCOPED_TRACE(std::string(design.name) + " after action " + std::to_string(step));
            const ControlHelp help = controlHelp(*program, design);
            const bool follows = helpFollowsState(design);
            const auto same = std::ranges::find_if(seen, [&](const Seen& s) {
                return s.name == design.name && (!follows || s.state == state);
            });
            if (same == seen.end()) {
                seen.push_back({std::string(design.name), state, help.toolTip, help.description});
            } else {
                EXPECT_EQ(help.toolTip, same->toolTip);
                EXPECT_EQ(help.description, same->description);
            }
            const ControlHelp later = controlHelp(*program, design, false);
            if (helpNamesBestFinish(*program, design)) {
                EXPECT_TRUE(help.toolTip.starts_with(later.toolTip + "\n")) << help.toolTip;
                EXPECT_TRUE(help.toolTip.find("Finish plan: ", later.toolTip.size()) !=
                            std::string::npos)
                    << help.toolTip;
                EXPECT_TRUE(help.description.starts_with(later.description + ". "));
            } else {
                EXPECT_EQ(later.toolTip, help.toolTip);
                EXPECT_EQ(later.description, help.description);
            }
        }
    };
    check(0);
    for (std::size_t i = 0; i < std::size(actions); ++i) {
        actions[i](window());
        check(static_cast<int>(i) + 1);
    }
}

}  // namespace
}  // namespace ombrel
