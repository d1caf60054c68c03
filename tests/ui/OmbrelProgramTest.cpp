/*
 * Runs the whole program on small data texts and watches it through its window. start() loads a
 * text, a test then picks, types or clicks as a user would, and the checks read the controls,
 * CurGame, CurYear and the number of beeps. One rule ties many of the tests together: a finish
 * date may not lie before the current turn, and the handlers of the lists restore this by moving
 * the finish and beeping. Because these handlers set off one another, the exact beep count shows
 * which of them ran.
 */
#include "ui/OmbrelProgram.h"

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "gamedata/TextEncoding.h"
#include "ui/VictoryRows.h"

namespace ombrel {
namespace {

using testing::record;

// The example game: reference dates at turns 290, 314, 370, 330, 300 and 340.
const std::string kExample = record("07", "9500", 10, "1500, 1620, 1810, 1700, 1550, 1750");
// A second game, listed after the example and so chosen at start.
const std::string kSecond = record("08", "7000", -2, "1200, 1400, 1700, 1600, 1300, 1690");

// Collects one value per victory row, in the order of kVictoryRows, so that a whole column of the
// window can be compared with one vector. The expected vectors in the tests follow that order:
// conquest comes first, 100K third and domination fifth.
class OmbrelProgramTest : public testing::ProgramFixture {
  protected:
    std::vector<int> finishIndexes() {
        std::vector<int> indexes;
        for (const VictoryRow& row : kVictoryRows) {
            // The row holds a pointer to a member of WindowModel, so it has to be applied to the
            // current window to reach the actual list.
            indexes.push_back((window().*row.finishList).selectedIndex());
        }
        return indexes;
    }
    std::vector<int> overrideIndexes() {
        std::vector<int> indexes;
        for (const VictoryRow& row : kVictoryRows) {
            indexes.push_back((window().*row.overrideList).selectedIndex());
        }
        return indexes;
    }
    std::vector<std::string> referenceCaptions() {
        std::vector<std::string> captions;
        for (const VictoryRow& row : kVictoryRows) {
            captions.push_back((window().*row.referenceLabel).caption());
        }
        return captions;
    }
};

TEST_F(OmbrelProgramTest, StartUpShowsTheLastGameAtTenAd) {
    start(kExample);
    WindowModel& w = window();
    ASSERT_EQ(w.ddGame.itemCount(), 1);
    EXPECT_EQ(w.ddGame.itemText(0), "VRAL07 (Second, First, Third, Fourth)");
    EXPECT_EQ(w.ddGame.selectedIndex(), 0);
    EXPECT_EQ(code().CurGame, 0);
    // Turn 128 is 10 AD, the current turn after start-up. The guard compares finish dates with it,
    // and several expected values below are 128 for this reason.
    EXPECT_EQ(w.ddTurn.selectedIndex(), 128);
    EXPECT_EQ(w.ddTurn.itemText(128), "10 AD");
    EXPECT_EQ(code().CurYear, 10);
    EXPECT_EQ(referenceCaptions(), (std::vector<std::string>{"1500 AD", "1620 AD", "1810 AD",
                                                             "1700 AD", "1550 AD", "1750 AD"}));
    EXPECT_EQ(overrideIndexes(), (std::vector<int>{290, 314, 370, 330, 300, 340}));
    // The example's reference dates lie after turn 128, so the finish lists take them over unmoved
    // and start-up stays silent.
    EXPECT_EQ(finishIndexes(), overrideIndexes());
    EXPECT_EQ(w.lblMaxScore.caption(), "9500");
    EXPECT_EQ(w.txtMaxScore.text(), "9500");
    // The score boxes and result labels must be blank after start-up, although a new WindowModel
    // still carries design texts such as "10000".
    for (TextBox* box : {&w.txtScore, &w.txtOvrGrowth}) {
        EXPECT_EQ(box->text(), "");
    }
    for (const TextBox& box : w.txtTurnScore) {
        EXPECT_EQ(box.text(), "");
    }
    for (Label* label : {&w.lblConquestScore, &w.lbl20KScore, &w.lbl100KScore,
                         &w.lblDiplomaticScore, &w.lblDominationScore, &w.lblSpaceScore,
                         &w.lblHistographScore, &w.lblBaseScore, &w.lblGrowth}) {
        EXPECT_EQ(label->caption(), "");
    }
    for (const VictoryRow& row : kVictoryRows) {
        // The lists hold one item for each of the turns 0 to 540, so an item's index is its turn.
        EXPECT_EQ((w.*row.overrideList).itemCount(), 541);
        EXPECT_EQ((w.*row.finishList).itemCount(), 541);
    }
    EXPECT_TRUE(w.optBase.value());
    EXPECT_EQ(beeps, 0);
}

TEST_F(OmbrelProgramTest, EveryGameIsListedInFileOrderAndTheLastIsChosen) {
    std::string content;
    // Names below 10 get a leading zero, which gives the two-character names "00" to "31" and
    // makes the last item VRAL31.
    for (int i = 0; i < 32; ++i) {
        content += record((i < 10 ? "0" : "") + std::to_string(i), "9500", 1,
                          "1500, 1620, 1810, 1700, 1550, 1750");
    }
    start(content);
    ASSERT_EQ(window().ddGame.itemCount(), 32);
    EXPECT_EQ(window().ddGame.itemText(31), "VRAL31 (Second, First, Third, Fourth)");
    EXPECT_EQ(window().ddGame.selectedIndex(), 31);
    EXPECT_EQ(code().CurGame, 31);
}

// A data file may mix UTF-8 and Windows-1252 texts, even within one record: each text of a
// game's list item reads as itself, and a name keeps its last two characters, not bytes.
TEST_F(OmbrelProgramTest, EachTextOfAGameListItemIsDecodedOnItsOwn) {
    struct Case {
        const char* name;
        std::string nameField;
        std::string firstText;
        const char* shown;
    };
    const std::string eAcute = "\xC3\xA9";  // "é" in UTF-8
    const std::string utf8Ete = "\xC3\x89t" + eAcute;
    // A name of two characters is shown after VRAL, a longer one as VRAX plus its last two
    // characters. The encoding must be settled on the whole name before it is cut: the bytes C9 C3
    // A9 are not valid UTF-8 and so read as three Windows-1252 characters, while the last two
    // bytes alone would turn into a single é. The digit 7 is written as \x37 after \xE9 because a
    // plain 7 would be taken into the hex escape.
    const Case cases[] = {
        {"an ASCII name", "07", utf8Ete, "VRAL07 (Small, \u00C9t\u00E9, x, y)"},
        {"a UTF-8 name of two characters", eAcute + "7", utf8Ete,
         "VRAL\u00E97 (Small, \u00C9t\u00E9, x, y)"},
        {"a longer UTF-8 name keeps two characters", "X" + eAcute + "7", utf8Ete,
         "VRAX\u00E97 (Small, \u00C9t\u00E9, x, y)"},
        {"a Windows-1252 name beside UTF-8 texts", "\xE9\x37", utf8Ete,
         "VRAL\u00E97 (Small, \u00C9t\u00E9, x, y)"},
        {"a longer Windows-1252 name keeps two bytes", "X\xE9\x37", utf8Ete,
         "VRAX\u00E97 (Small, \u00C9t\u00E9, x, y)"},
        {"a Windows-1252 name whose last two bytes alone would be UTF-8", "\xC9\xC3\xA9", utf8Ete,
         "VRAX\u00C3\u00A9 (Small, \u00C9t\u00E9, x, y)"},
        {"a Windows-1252 text beside a UTF-8 name", eAcute + "7", "\xC9t\xE9",
         "VRAL\u00E97 (Small, \u00C9t\u00E9, x, y)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is spelled out by hand because the raw bytes of its texts matter. The list
        // item shows the first two texts in swapped order, so firstText comes second.
        start("\"" + c.nameField + "\" :9500, :10, \"" + c.firstText +
              "\" \"Small\" \"x\" \"y\"\n[1500, 1620, 1810, 1700, 1550, 1750]\n");
        ASSERT_EQ(window().ddGame.itemCount(), 1);
        EXPECT_EQ(displayText(window().ddGame.itemText(0)), c.shown);
    }
}

TEST_F(OmbrelProgramTest, ReferenceDatesOutsideTheCalendarAndOddMaximumScores) {
    struct Case {
        const char* name;
        std::string years;
        std::string maxScore;
        std::vector<int> overrides;
        std::vector<int> finishes;
        int beeps;
        std::string shownMaxScore;
    };
    // A date that matches no item leaves the override list at -1 and its finish at the current
    // turn, 128, with one beep. The match is made on text, so "01500" fails although 1500 is in
    // the calendar. The maximum score is shown as a whole number: "12.5" becomes "12", while "-5"
    // keeps its sign.
    const Case cases[] = {
        {"a year the calendar skips",
         "1751, 1620, 1810, 1700, 1550, 1750",
         "-5",
         {-1, 314, 370, 330, 300, 340},
         {128, 314, 370, 330, 300, 340},
         1,
         "-5"},
        {"a leading zero matches no item",
         "01500, 1620, 1810, 1700, 1550, 1750",
         "0",
         {-1, 314, 370, 330, 300, 340},
         {128, 314, 370, 330, 300, 340},
         1,
         "0"},
        {"a date before 10 AD moves its finish list only",
         "5, 1620, 1810, 1700, 1550, 1750",
         "12.5",
         {-1, 314, 370, 330, 300, 340},
         {128, 314, 370, 330, 300, 340},
         1,
         "12"},
        {"a date on 10 AD is silent",
         "10, 1620, 1810, 1700, 1550, 1750",
         "9500",
         {128, 314, 370, 330, 300, 340},
         {128, 314, 370, 330, 300, 340},
         0,
         "9500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The beeps of start-up itself are under test here, so the count is cleared before start()
        // and not after it.
        beeps = 0;
        start(record("07", c.maxScore, 1, c.years));
        EXPECT_EQ(overrideIndexes(), c.overrides);
        EXPECT_EQ(finishIndexes(), c.finishes);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(window().lblMaxScore.caption(), c.shownMaxScore);
        EXPECT_EQ(window().txtMaxScore.text(), c.shownMaxScore);
    }
}

TEST_F(OmbrelProgramTest, ChainsOfHandlersAndTheirBeeps) {
    // With the example game at start: ddTurn at 128, the conquest finish list at 290.
    struct Case {
        const char* name;
        std::function<void(WindowModel&)> act;
        int beeps;
        int conquestFinish;
    };
    // Picking the current turn beeps once. Picking 127 beeps twice, since the finish is moved to
    // 128 and that setting runs the handler again, now on the current turn. Moving the current
    // turn to 295 passes the conquest date of 290 but not the next one, 300, so one finish follows
    // with one beep; moving it to 540 passes six finishes and gives six beeps.
    const Case cases[] = {
        {"pick after the current turn", [](WindowModel& w) { w.ddConquestFinish.userPick(200); }, 0,
         200},
        {"pick the current turn", [](WindowModel& w) { w.ddConquestFinish.userPick(128); }, 1, 128},
        {"pick before the current turn", [](WindowModel& w) { w.ddConquestFinish.userPick(127); },
         2, 128},
        {"re-pick the selected item", [](WindowModel& w) { w.ddConquestFinish.userPick(290); }, 0,
         290},
        {"current turn moves past the finish",
         [](WindowModel& w) { w.ddTurn.userPick(295); },  // past 290 only
         1, 295},
        {"current turn moves but stays before", [](WindowModel& w) { w.ddTurn.userPick(250); }, 0,
         290},
        {"current turn moves back", [](WindowModel& w) { w.ddTurn.userPick(0); }, 0, 290},
        {"current turn to the last turn", [](WindowModel& w) { w.ddTurn.userPick(540); }, 6, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(kExample);
        beeps = 0;
        c.act(window());
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(window().ddConquestFinish.selectedIndex(), c.conquestFinish);
        // Whatever the case did, no finish may be left before the current turn.
        for (int finish : finishIndexes()) {
            EXPECT_GE(finish, window().ddTurn.selectedIndex());
        }
    }
}

TEST_F(OmbrelProgramTest, CurrentTurnSetsTheYear) {
    start(kExample);
    // BC years are negative, and the step from turn 127 to 128 goes from -10 to 10. The turns are
    // picked in rising order, so the last one, 540, drags the finish lists along to the end of the
    // calendar.
    for (const auto& [turn, year] :
         {std::pair{0, -4000}, std::pair{127, -10}, std::pair{128, 10}, std::pair{540, 2050}}) {
        window().ddTurn.userPick(turn);
        EXPECT_EQ(code().CurYear, year) << turn;
    }
    EXPECT_EQ(finishIndexes(), (std::vector<int>(6, 540)));
}

TEST_F(OmbrelProgramTest, ChoosingAnotherGameResetsTheTargetsAndKeepsTheRest) {
    // The last game in the file is chosen at start, so picking game 0 later is a real change and
    // runs its handler.
    start(kExample + kSecond);
    WindowModel& w = window();
    w.ddTurn.userPick(300);  // after the second game's conquest (250) and domination (280)
    // The values set from here on differ from what start-up left, so a control that the game
    // change overwrites can be told from one it leaves alone.
    w.txtScore.setText("1234");
    w.txtTurnScore[0].setText("1000");
    w.txtOvrGrowth.setText("0.5");
    w.optFinal.choose();
    w.lblConquestScore.setCaption("9999");
    w.txtMaxScore.setText("1");
    w.ddDominationFinish.userPick(400);
    // The preparation above may beep too, so the count starts again just before the pick under
    // test.
    beeps = 0;

    w.ddGame.userPick(0);
    EXPECT_EQ(code().CurGame, 0);
    // 100K and domination of the example game lie at or before turn 300.
    EXPECT_EQ(overrideIndexes(), (std::vector<int>{290, 314, 370, 330, 300, 340}));
    EXPECT_EQ(finishIndexes(), (std::vector<int>{300, 314, 370, 330, 300, 340}));
    // Conquest (290) lies before the current turn: two beeps. Domination (300) is the current
    // turn: one beep.
    EXPECT_EQ(beeps, 2 + 1);
    // The new game's maximum replaces the typed "1", whereas the current turn, the typed scores,
    // the chosen option and the earlier result below stay as they were.
    EXPECT_EQ(w.txtMaxScore.text(), "9500");
    EXPECT_EQ(w.lblMaxScore.caption(), "9500");
    EXPECT_EQ(w.ddTurn.selectedIndex(), 300);
    EXPECT_EQ(w.txtScore.text(), "1234");
    EXPECT_EQ(w.txtTurnScore[0].text(), "1000");
    EXPECT_EQ(w.txtOvrGrowth.text(), "0.5");
    EXPECT_TRUE(w.optFinal.value());
    EXPECT_EQ(w.lblConquestScore.caption(), "9999");
}

TEST_F(OmbrelProgramTest, KeyFilters) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name a text box before any window exists; each case
        // applies it to the window that start() has just set up.
        TextBox WindowModel::*box;
        std::vector<int> typed;
        const char* text;
        int beeps;
    };
    // A refused key beeps once and leaves the text alone. Backspace, tab, line feed and return
    // pass silently, but the control codes 3, 22 and 24 are refused like letters. The growth
    // override also takes a point, and does not limit how many, so ".." stands as typed.
    const Case cases[] = {
        {"digits then a letter", &WindowModel::txtScore, {'1', '2', 'a'}, "12", 1},
        {"a minus sign", &WindowModel::txtMaxScore, {'-', '5'}, "5", 1},
        {"a point in a score", &WindowModel::txtScore, {'2', '.', '5'}, "25", 1},
        {"a point in the growth override", &WindowModel::txtOvrGrowth, {'2', '.', '5'}, "2.5", 0},
        {"several points in the growth override", &WindowModel::txtOvrGrowth, {'.', '.'}, "..", 0},
        {"backspace", &WindowModel::txtScore, {'1', '2', 8}, "1", 0},
        {"backspace in the growth override", &WindowModel::txtOvrGrowth, {'1', 8}, "", 0},
        {"tab, line feed and return pass", &WindowModel::txtMaxScore, {9, 10, 13}, "", 0},
        {"copy, paste and cut shortcuts", &WindowModel::txtScore, {3, 22, 24}, "", 3},
        {"paste in the growth override", &WindowModel::txtOvrGrowth, {22}, "", 1},
        {"space and comma", &WindowModel::txtScore, {' ', ','}, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected counts are per case and nothing in this loop clears beeps, so the test
        // relies on start() beginning a new count.
        start(kExample);
        // Start-up puts "9500" into this box, which would otherwise stand before the typed text;
        // the other boxes in the table are blank already.
        window().txtMaxScore.setText("");
        for (int code : c.typed) {
            (window().*c.box).typeAtEnd(code);
        }
        EXPECT_EQ((window().*c.box).text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
    }
    start(kExample);
    for (TextBox& box : window().txtTurnScore) {
        box.typeAtEnd('7');
        box.typeAtEnd('x');
        EXPECT_EQ(box.text(), "7");
    }
    // Twenty score boxes each refuse one 'x', and the digits pass without a beep.
    EXPECT_EQ(beeps, 20);
}

TEST_F(OmbrelProgramTest, TypedDatesAreCommittedAsPicks) {
    struct Case {
        const char* name;
        const char* typed;
        bool committed;
        int finish;
        int beeps;
    };
    // A text that names a date acts like a pick from the list, guard included: "10 BC" is turn
    // 127, so it ends on 128 with two beeps. A text without a match leaves the selection at 290
    // and beeps once. The result tells whether a date was found, not whether the selection moved,
    // so retyping "1500 AD" still gives true.
    const Case cases[] = {
        {"exact date", "1600 AD", true, 310, 0},
        {"case and spaces ignored", "  1600 ad ", true, 310, 0},
        {"the current turn runs the finish guard", "10 AD", true, 128, 1},
        {"before the current turn", "10 BC", true, 128, 2},
        {"no such date", "1601 AD", false, 290, 1},
        {"not a date", "soon", false, 290, 1},
        {"the date already selected", "1500 AD", true, 290, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(kExample);
        EXPECT_EQ(program->commitTypedText(window().ddConquestFinish, c.typed), c.committed);
        EXPECT_EQ(window().ddConquestFinish.selectedIndex(), c.finish);
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(OmbrelProgramTest, CancelEndsTheProgram) {
    start(kExample);
    window().cmdCancel.click();
    EXPECT_TRUE(ended);
}

TEST(OmbrelProgramLoadTest, ADataFileErrorStopsTheStartUp) {
    // The program is built without the fixture, because here the file must be absent. The macro is
    // a string literal that the compiler joins with the file name.
    OmbrelProgram program(OMBREL_FIXTURES "/no-such-file.dat");
    const auto loaded = program.formLoad();
    ASSERT_FALSE(loaded.has_value());
    // The search begins at the file name, so the directory in front of it does not matter.
    EXPECT_NE(loaded.error().message.find("no-such-file.dat: cannot open the file"),
              std::string::npos);
    // After a failed load the window stays unfilled, even the list of turns, whose items are plain
    // calendar dates.
    EXPECT_EQ(program.fOmbrel.ddGame.itemCount(), 0);
    EXPECT_EQ(program.fOmbrel.ddTurn.itemCount(), 0);
}

}  // namespace
}  // namespace ombrel
