#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "ui/VictoryRows.h"

namespace ombrel {
namespace {

using testing::record;

// Year points 2; reference dates at turns 290, 314, 370, 330, 300 and 340.
const std::string kGame = record("07", "6000", 2, "1500, 1620, 1810, 1700, 1550, 1750");

class CalculateHandlerTest : public testing::ProgramFixture {
  protected:
    void SetUp() override {
        start(kGame);
        window().focusSink = [this](std::string_view name) { focused = name; };
    }

    std::vector<std::string> shownCaptions() {
        std::vector<std::string> captions{window().lblBaseScore.caption(),
                                          window().lblGrowth.caption()};
        for (const VictoryRow& row : kVictoryRows) {
            captions.push_back((window().*row.resultLabel).caption());
        }
        return captions;
    }

    void everyListAt(int turn) {
        for (const VictoryRow& row : kVictoryRows) {
            (window().*row.overrideList).userPick(turn);
            (window().*row.finishList).userPick(turn);
        }
    }

    std::string focused;
};

TEST_F(CalculateHandlerTest, FinalModeExampleFillsEveryResult) {
    WindowModel& w = window();
    w.ddTurn.userPick(400);  // 1870 AD: 180 years left, a deduction of 360
    everyListAt(400);
    w.optFinal.choose();
    w.txtScore.setText("5000");
    w.txtTurnScore[0].setText("1000");
    w.txtTurnScore[1].setText("1100");
    w.cmdCalc.click();
    EXPECT_EQ(shownCaptions(), (std::vector<std::string>{"4640", "0.1000", "9877", "9877", "9877",
                                                         "9877", "9877", "9877"}));
    EXPECT_EQ(w.lblHistographScore.caption(), "");

    // With the history emptied the trend shown stays and is used again.
    w.txtTurnScore[0].setText("");
    w.txtTurnScore[1].setText("");
    w.optBase.choose();
    w.txtScore.setText("1000");
    w.cmdCalc.click();
    EXPECT_EQ(w.lblGrowth.caption(), "0.1000");
    EXPECT_EQ(w.lblBaseScore.caption(), "1000");
}

TEST_F(CalculateHandlerTest, AnEmptyScoreChangesNothing) {
    window().txtTurnScore[0].setText("1000");
    window().txtTurnScore[1].setText("1100");
    const auto before = shownCaptions();
    window().cmdCalc.click();
    EXPECT_EQ(shownCaptions(), before);
    EXPECT_EQ(beeps, 0);
}

TEST_F(CalculateHandlerTest, InputBeyondTheLimitsBeepsAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(WindowModel&)> act;
        const char* control;
    };
    const Case cases[] = {
        {"history box not a number", [](WindowModel& w) { w.txtTurnScore[1].setText("1x"); },
         "txtTurnScore(1)"},
        {"history score beyond 16 bits", [](WindowModel& w) { w.txtTurnScore[2].setText("40000"); },
         "txtTurnScore(2)"},
        {"history score 0 before a filled box",
         [](WindowModel& w) { w.txtTurnScore[1].setText("0"); }, "txtTurnScore(1)"},
        {"box 0 alone",
         [](WindowModel& w) {
             w.txtTurnScore[1].setText("");
             w.txtTurnScore[2].setText("");
         },
         "txtTurnScore(1)"},
        {"override rate not a number", [](WindowModel& w) { w.txtOvrGrowth.setText("1.2.3"); },
         "txtOvrGrowth"},
        {"override rate a lone point", [](WindowModel& w) { w.txtOvrGrowth.setText("."); },
         "txtOvrGrowth"},
        {"maximum score empty", [](WindowModel& w) { w.txtMaxScore.setText(""); }, "txtMaxScore"},
        {"maximum score 0", [](WindowModel& w) { w.txtMaxScore.setText("0"); }, "txtMaxScore"},
        {"maximum score beyond 32 bits",
         [](WindowModel& w) { w.txtMaxScore.setText("3000000000"); }, "txtMaxScore"},
        {"score pasted as text", [](WindowModel& w) { w.txtScore.setText("12a"); }, "txtScore"},
        {"score too large for P x 10000", [](WindowModel& w) { w.txtScore.setText("300000"); },
         "txtScore"},
        {"conquest override turn 0 divides the ratio",
         [](WindowModel& w) {
             w.optFinal.choose();
             w.ddTurn.userPick(0);  // 6050 years left at 2 points: a deduction of 12100 fits
             w.ddConquest.userPick(0);
         },
         "ddConquest"},
        {"finish turn 0 divides the ratio",
         [](WindowModel& w) {
             w.ddTurn.userPick(0);
             w.dd20KFinish.userPick(0);
         },
         "dd20KFinish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WindowModel& w = window();
        w.txtScore.setText("1000");
        for (int i = 0; i < 3; ++i) {
            w.txtTurnScore[static_cast<std::size_t>(i)].setText(std::to_string(1000 + 100 * i));
        }
        w.cmdCalc.click();  // a valid calculation first, so there are captions to keep
        const auto before = shownCaptions();
        c.act(w);
        beeps = 0;
        w.cmdCalc.click();
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(focused, c.control);
        EXPECT_EQ(shownCaptions(), before);
    }
}

TEST_F(CalculateHandlerTest, FinalModeDeductionBeyondSixteenBits) {
    start(record("07", "6000", 6, "1500, 1620, 1810, 1700, 1550, 1750"));
    window().focusSink = [this](std::string_view name) { focused = name; };
    window().optFinal.choose();
    window().ddTurn.userPick(0);  // 6050 years left at 6 points: 36300
    window().txtScore.setText("100");
    window().cmdCalc.click();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(focused, "ddTurn");
    EXPECT_EQ(window().lblBaseScore.caption(), "");
}

}  // namespace
}  // namespace ombrel
