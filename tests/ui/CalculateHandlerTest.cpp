/*
 * Presses Calculate on a window model and checks what the user would notice: the captions, the
 * beep, the control that gets the focus and the note with the reason. The fixture starts a game
 * and catches each focus request in a string. One test follows a full calculation in Final mode,
 * the others follow presses that must write nothing: an empty score, a table of refused inputs and
 * a deduction that is too large. Most refusals are compared with the captions of a valid
 * calculation made just before, since empty labels would not show whether old results survive.
 */
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "ui/VictoryRows.h"

namespace ombrel {
namespace {

using testing::record;

// Year points 2; reference dates at turns 290, 314, 370, 330, 300 and 340.
const std::string kGame = record("07", "6000", 2, "1500, 1620, 1810, 1700, 1550, 1750");

// Holds a started game and the last focus request. The beep count and the window come from the
// base fixture.
class CalculateHandlerTest : public testing::ProgramFixture {
  protected:
    // The sink is attached after start, and a test that starts another game attaches it again. It
    // captures this, so it writes to the fixture of the running test.
    void SetUp() override {
        start(kGame);
        window().focusSink = [this](std::string_view name) { focused = name; };
    }

    // Gives the base score, the growth and then one result for each victory row, in the order of
    // kVictoryRows, eight texts in all. The histograph label is left out, so a test that cares
    // about it must look at it separately.
    std::vector<std::string> shownCaptions() {
        std::vector<std::string> captions{window().lblBaseScore.caption(),
                                          window().lblGrowth.caption()};
        // The rows hold pointers to members and no addresses, so the same table works for
        // whichever window is current.
        for (const VictoryRow& row : kVictoryRows) {
            captions.push_back((window().*row.resultLabel).caption());
        }
        return captions;
    }

    // With override and finish at the same turn the ratio between them is 1, whichever of the two
    // is the divisor, so all six rows come to the same estimate.
    void everyListAt(int turn) {
        for (const VictoryRow& row : kVictoryRows) {
            (window().*row.overrideList).userPick(turn);
            (window().*row.finishList).userPick(turn);
        }
    }

    // Keeps the last name until another request comes; it is empty at the start of a test.
    std::string focused;
};

TEST_F(CalculateHandlerTest, FinalModeExampleFillsEveryResult) {
    WindowModel& w = window();
    w.ddTurn.userPick(400);  // 1870 AD: 180 years left, a deduction of 360
    // The finish turn is also the current turn, so no turns are left for the score to grow: the
    // trend is shown but does not change the results.
    everyListAt(400);
    w.optFinal.choose();
    w.txtScore.setText("5000");
    w.txtTurnScore[0].setText("1000");
    w.txtTurnScore[1].setText("1100");
    w.cmdCalc.click();
    // The base score is 5000 - 360 = 4640 and the growth (1100 - 1000) / 1000 = 0.1000. The share
    // term is 4640 x 10000 / 6000 = 7733.33. The finish term is 1.15 x (1 - sin(400 / 180 - 1.5))
    // x 5500, about 2143.83. Together they make 9877.17, shown as 9877.
    EXPECT_EQ(shownCaptions(), (std::vector<std::string>{"4640", "0.1000", "9877", "9877", "9877",
                                                         "9877", "9877", "9877"}));
    EXPECT_EQ(w.lblHistographScore.caption(), "");

    // With the history emptied the trend shown stays and is used again.
    w.txtTurnScore[0].setText("");
    w.txtTurnScore[1].setText("");
    // Base mode deducts nothing, so the score of 1000 must come out unchanged.
    w.optBase.choose();
    w.txtScore.setText("1000");
    w.cmdCalc.click();
    EXPECT_EQ(w.lblGrowth.caption(), "0.1000");
    EXPECT_EQ(w.lblBaseScore.caption(), "1000");
}

TEST_F(CalculateHandlerTest, AnEmptyScoreChangesNothing) {
    // The two history scores would give a trend of 0.1000. That the growth caption stays as it was
    // shows that the press stops before anything is written, not just before the estimates.
    window().txtTurnScore[0].setText("1000");
    window().txtTurnScore[1].setText("1100");
    const auto before = shownCaptions();
    window().cmdCalc.click();
    EXPECT_EQ(shownCaptions(), before);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(focused, "txtScore");  // where the score is to be typed
}

// The refusal beeps, points at the control and says why in the words the window shows: a limit
// is named with why it is there and what to change.
TEST_F(CalculateHandlerTest, InputBeyondTheLimitsIsRefusedAndWritesNothing) {
    // 214748 x 10000 = 2147480000 still fits into 32 bits with a sign, 214749 x 10000 = 2147490000
    // does not. Two cases below share this text.
    const char* const kScoreAtMost =
        "the score must be at most 214748, because the share term takes 10000 times it, which "
        "must not pass 2147483647: type a smaller score";
    // The act spoils a window that has just calculated without complaint. The control is expected
    // twice, as the focus and as the control of the note.
    struct Case {
        const char* name;
        std::function<void(WindowModel&)> act;
        const char* control;
        const char* reason;
    };
    // Each act starts from score 1000 and history 1000, 1100 and 1200, so what it changes is what
    // gets refused. The trend 0.0955 in the reasons is the mean of 100 / 1000 and 100 / 1100.
    // Positions in the reasons count characters, not bytes: the zero-width space is character 3 of
    // 5, though it takes three bytes in UTF-8.
    const Case cases[] = {
        {"history box not a number", [](WindowModel& w) { w.txtTurnScore[1].setText("1x"); },
         "txtTurnScore(1)", "this score must be a number: character 2 of 2 is \"x\""},
        {"history score beyond 16 bits", [](WindowModel& w) { w.txtTurnScore[2].setText("40000"); },
         "txtTurnScore(2)",
         "this score must be at most 32767, because the history holds scores up to 32767: type a "
         "smaller score"},
        {"history step beyond 16 bits",
         [](WindowModel& w) {
             // Each score alone fits into 16 bits, and so does the step from 1000 to -30000. Only
             // the step of 60000 to the next box is too large, so the refusal points at box 2.
             w.txtTurnScore[1].setText("-30000");
             w.txtTurnScore[2].setText("30000");
         },
         "txtTurnScore(2)",
         "its change from the score before must be at most 32767, because the growth trend takes "
         "changes up to 32767: type scores nearer each other"},
        {"history score 0 before a filled box",
         [](WindowModel& w) { w.txtTurnScore[1].setText("0"); }, "txtTurnScore(1)",
         "a score of 0 can only come last: growth from 0 cannot be measured"},
        {"box 0 alone",
         [](WindowModel& w) {
             // Box 0 keeps its 1000. The refusal points at the box where the missing second score
             // belongs, not at the filled one.
             w.txtTurnScore[1].setText("");
             w.txtTurnScore[2].setText("");
         },
         "txtTurnScore(1)", "a growth trend needs a second score here"},
        {"override rate not a number", [](WindowModel& w) { w.txtOvrGrowth.setText("1.2.3"); },
         "txtOvrGrowth",
         "the growth override must be a number: character 4 of 5 is a second point (U+002E)"},
        {"override rate a lone point", [](WindowModel& w) { w.txtOvrGrowth.setText("."); },
         "txtOvrGrowth", "the growth override must be a number: it holds no digit"},
        {"override rate growing the score too far",
         [](WindowModel& w) { w.txtOvrGrowth.setText("100000"); }, "txtOvrGrowth",
         "the score grown to the conquest finish date, 1500 AD, must be at most 214748, because "
         "the share term takes 10000 times it, which must not pass 2147483647: choose a lower "
         "growth rate, an earlier conquest finish date or a smaller score"},
        {"override rate shrinking the score too far",
         [](WindowModel& w) { w.txtOvrGrowth.setText("-100"); }, "txtOvrGrowth",
         "the score grown to the conquest finish date, 1500 AD, must be at least -214748, because "
         "the share term takes 10000 times it, which must not pass -2147483648: choose a growth "
         "rate nearer 0 or an earlier conquest finish date"},
        {"maximum score empty", [](WindowModel& w) { w.txtMaxScore.setText(""); }, "txtMaxScore",
         "the maximum score must not be empty"},
        {"maximum score 0", [](WindowModel& w) { w.txtMaxScore.setText("0"); }, "txtMaxScore",
         "the maximum score must not be 0"},
        {"maximum score beyond 32 bits",
         [](WindowModel& w) { w.txtMaxScore.setText("3000000000"); }, "txtMaxScore",
         "the maximum score must be at most 2147483647, because it is read as a whole number up "
         "to 2147483647: type a smaller one"},
        {"maximum score pasted with a letter", [](WindowModel& w) { w.txtMaxScore.setText("6k"); },
         "txtMaxScore", "the maximum score must be a number: character 2 of 2 is \"k\""},
        {"score pasted as text", [](WindowModel& w) { w.txtScore.setText("12a"); }, "txtScore",
         "the score must be a number: character 3 of 3 is \"a\""},
        // What a paste can bring that no one sees in the box.
        {"score pasted with a trailing space", [](WindowModel& w) { w.txtScore.setText("1200 "); },
         "txtScore", "the score must be a number: character 5 of 5 is a space (U+0020)"},
        {"score pasted with a zero-width space",
         [](WindowModel& w) { w.txtScore.setText("50\u200B00"); }, "txtScore",
         "the score must be a number: character 3 of 5 is a zero-width space (U+200B)"},
        {"history pasted with a control character",
         [](WindowModel& w) {
             // The literal is in two pieces because a hex escape takes in every hex digit that
             // follows: in one piece, the digits of 1200 would become part of the escape.
             w.txtTurnScore[2].setText(
                 "\x07"
                 "1200");
         },
         "txtTurnScore(2)",
         "this score must be a number: character 1 of 5 is a control character (U+0007)"},
        {"maximum score pasted with a no-break space",
         [](WindowModel& w) { w.txtMaxScore.setText("6\u00A0000"); }, "txtMaxScore",
         "the maximum score must be a number: character 2 of 5 is a no-break space (U+00A0)"},
        {"score pasted far below 0", [](WindowModel& w) { w.txtScore.setText("-3000000000"); },
         "txtScore",
         "the score must be at least -214748, because the share term takes 10000 times it, which "
         "must not pass -2147483648: type a score nearer 0"},
        // The same limit, said alike whichever check finds it first.
        {"score beyond 32 bits", [](WindowModel& w) { w.txtScore.setText("99999999999"); },
         "txtScore", kScoreAtMost},
        {"score too large for P x 10000, typed digits only, at a rate of 0",
         [](WindowModel& w) {
             // This is the largest value a 32-bit integer holds, so reading it succeeds and the
             // limit of the share term has to catch it. With a rate of 0 the score does not grow,
             // so the reason speaks of the score itself and not of a growth rate.
             w.txtScore.setText("2147483647");
             w.txtOvrGrowth.setText("0");
         },
         "txtScore", kScoreAtMost},
        // No rate was typed: the refusal names the history's trend and what to change there.
        {"score too large for P x 10000, grown by the trend",
         [](WindowModel& w) { w.txtScore.setText("300000"); }, "txtScore",
         "the score grown at the history's growth trend of 0.0955 a turn to the conquest finish "
         "date, 1500 AD, must be at most 214748, because the share term takes 10000 times it, "
         "which must not pass 2147483647: type a growth override below 0.0955, history scores "
         "nearer each other or a smaller score, or choose an earlier conquest finish date"},
        {"score shrunk too far by a falling trend",
         [](WindowModel& w) {
             // The trend is (100 - 3000) / 3000 = -0.9667, a loss of about 9667 on each of the 162
             // turns from turn 128 to the conquest finish at turn 290. The usual score of 1000
             // would lose only about 967 a turn and end near -155600, within the limit.
             w.txtScore.setText("10000");
             w.txtTurnScore[0].setText("3000");
             w.txtTurnScore[1].setText("100");
             // Left in place, the 1200 would add a steep rise after the fall and change the trend.
             w.txtTurnScore[2].setText("");
         },
         "txtScore",
         "the score grown at the history's growth trend of -0.9667 a turn to the conquest finish "
         "date, 1500 AD, must be at least -214748, because the share term takes 10000 times it, "
         "which must not pass -2147483648: type a growth override nearer 0 than -0.9667 or "
         "history scores nearer each other, or choose an earlier conquest finish date"},
        // The trend an earlier Calculate showed, with the history emptied since.
        {"score too large for P x 10000, grown by a kept trend",
         [](WindowModel& w) {
             // The growth label still holds 0.0955 from the valid calculation, and with no history
             // to replace it that rate is used again.
             for (TextBox& box : w.txtTurnScore) {
                 box.setText("");
             }
             w.txtScore.setText("300000");
         },
         "txtScore",
         "the score grown at the growth trend of 0.0955 a turn kept from an earlier Calculate to "
         "the conquest finish date, 1500 AD, must be at most 214748, because the share term "
         "takes 10000 times it, which must not pass 2147483647: type a growth override below "
         "0.0955, history scores with a lower trend or a smaller score, or choose an earlier "
         "conquest finish date"},
        {"final score too large for P x 10000",
         [](WindowModel& w) {
             // The limit applies after the deduction: 10 AD leaves 2040 years at 2 points, which
             // is 4080, and 300000 - 4080 = 295920 is still above 214748.
             w.optFinal.choose();
             w.txtScore.setText("300000");
         },
         "txtScore",
         "the base score, the final score less the game's 4080 points, must be at most 214748, "
         "because the share term takes 10000 times it, which must not pass 2147483647: type a "
         "smaller score"},
        {"conquest override turn 0 divides the ratio",
         [](WindowModel& w) {
             // The conquest ratio is finish turn over override turn, so the override is the
             // divisor and turn 0 must be refused.
             w.optFinal.choose();
             w.ddTurn.userPick(0);  // 6050 years left at 2 points: a deduction of 12100 fits
             w.ddConquest.userPick(0);
         },
         "ddConquest", "the conquest override must not be the first turn, 4000 BC"},
        {"finish turn 0 divides the ratio",
         [](WindowModel& w) {
             // For cultural 20K the ratio is the other way round, override turn over finish turn,
             // so here the finish date is the divisor.
             w.ddTurn.userPick(0);
             w.dd20KFinish.userPick(0);
         },
         "dd20KFinish", "the finish date must not be the first turn, 4000 BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once for the whole test. Calling it for each case starts the game
        // anew, so that no input of an earlier case is left over.
        SetUp();
        WindowModel& w = window();
        w.txtScore.setText("1000");
        for (int i = 0; i < 3; ++i) {
            w.txtTurnScore[static_cast<std::size_t>(i)].setText(std::to_string(1000 + 100 * i));
        }
        w.cmdCalc.click();  // a valid calculation first, so there are captions to keep
        const auto before = shownCaptions();
        c.act(w);
        // The count and the note are cleared after the act, so that what follows comes from the
        // second press alone.
        beeps = 0;
        w.clearNote();
        w.cmdCalc.click();
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(focused, c.control);
        // The lines below read the note, which is undefined behaviour if there is none, so a
        // missing note must end the test here.
        ASSERT_TRUE(w.note().has_value());
        EXPECT_EQ(w.note()->control, c.control);
        EXPECT_EQ(w.note()->text, c.reason);
        // A refusal must come before the first caption is written: results changed in part would
        // mix two calculations.
        EXPECT_EQ(shownCaptions(), before);
    }
}

TEST_F(CalculateHandlerTest, FinalModeDeductionBeyondSixteenBits) {
    // Six points a year instead of two make the deduction too large at turn 0: 6050 x 6 = 36300,
    // while 32767 points cover 5461 years. From 3400 BC there are 5450 years left, which gives
    // 32700 and fits.
    start(record("07", "6000", 6, "1500, 1620, 1810, 1700, 1550, 1750"));
    window().focusSink = [this](std::string_view name) { focused = name; };
    window().optFinal.choose();
    window().ddTurn.userPick(0);  // 6050 years left at 6 points: 36300
    window().txtScore.setText("100");
    window().cmdCalc.click();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(focused, "ddTurn");
    // Nothing was calculated in this game before, so the label must still be empty.
    EXPECT_EQ(window().lblBaseScore.caption(), "");
    EXPECT_EQ(
        window().note()->text,
        "the deduction, 6 points for each of the 6050 years to 2050, 36300 points, must be at "
        "most 32767, because Calculate deducts at most 32767 points: pick a current turn "
        "from 3400 BC on, or choose Base");
}

}  // namespace
}  // namespace ombrel
