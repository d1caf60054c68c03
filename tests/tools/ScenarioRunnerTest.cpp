/*
 * Feeds scenario scripts to runScenario from memory and compares its exit status, output and
 * diagnostics with exact text. The tests go through runScript, which gives the three results back
 * as one value, so that none of them handles a stream itself. Output and diagnostics are kept
 * apart: dumps, explanations and plans belong to the first, failed expects and errors to the
 * second. Because whole texts are compared, a changed caption, start value, line break or order of
 * the dump makes a test fail here even when the numbers are still right.
 */
#include "ScenarioRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ombrel {
namespace {

// The macro must expand to a string literal: it is joined to the file name by literal
// concatenation, which a variable would not allow.
const std::string kGames = OMBREL_SCENARIOS "/games.dat";

// runScript fills this by position. The last two fields have the same type, so swapping them would
// still compile and would exchange output and diagnostics in the tests.
struct ScenarioRun {
    int status;
    std::string out;
    std::string err;
};

ScenarioRun runScript(const std::string& script, const std::string& dataFile = kGames) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // The run is over before the two streams are read, so their texts are complete, also for a run
    // that stopped at an error.
    const int status = runScenario(dataFile, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ScenarioRunnerTest, DumpPrintsEveryValueInOrderThenEnd) {
    // The 12 shows that a dump gives the values of the moment. The rest is the state before any
    // calculation: turn 128 is 10 AD, each override and finish list stands at turn 270, which is
    // 1400 AD, and the result labels are empty.
    const ScenarioRun result = runScript("type txtScore 12\ndump\n");
    EXPECT_EQ(result.status, kScenarioPassed);
    EXPECT_EQ(result.err, "");
    std::string expected =
        "CurGame\t2\nCurYear\t10\nbeeps\t0\nddGame\t2\nddTurn\t128\n"
        "ddConquest\t270\ndd20K\t270\ndd100K\t270\nddDiplomatic\t270\nddDomination\t270\n"
        "ddSpace\t270\nddConquestFinish\t270\ndd20KFinish\t270\ndd100KFinish\t270\n"
        "ddDiplomaticFinish\t270\nddDominationFinish\t270\nddSpaceFinish\t270\n"
        "lblConquest\t1400 AD\nlbl20K\t1400 AD\nlbl100K\t1400 AD\nlblDiplomatic\t1400 AD\n"
        "lblDomination\t1400 AD\nlblSpace\t1400 AD\nlblMaxScore\t6000\ntxtMaxScore\t6000\n"
        "txtScore\t12\noptBase\t1\noptFinal\t0\n";
    // An empty box keeps its line, a name and a tab with nothing after it. The 20 history boxes
    // have the indexes 0 to 19.
    for (int i = 0; i < 20; ++i) {
        expected += "txtTurnScore(" + std::to_string(i) + ")\t\n";
    }
    expected +=
        "txtOvrGrowth\t\nlblBaseScore\t\nlblGrowth\t\nlblConquestScore\t\nlbl20KScore\t\n"
        "lbl100KScore\t\nlblDiplomaticScore\t\nlblDominationScore\t\nlblSpaceScore\t\n"
        "lblHistographScore\t\nend\n";
    EXPECT_EQ(result.out, expected);
}

// The worked example with 172 passes of +10: the estimate's parts, as explain prints them, and
// the mark that comes once an input changes.
TEST(ScenarioRunnerTest, ExplainSaysHowAnEstimateWasReached) {
    std::string script;
    // Override turn 250 and finish turn 300 differ, which tells the two directions of the ratio
    // apart: conquest takes 300 / 250 and gets the factor 1.18, cultural 20K takes 250 / 300 and
    // gets 1.125. With equal turns both would be 1.15.
    for (const char* stem :
         {"ddConquest", "dd20K", "dd100K", "ddDiplomatic", "ddDomination", "ddSpace"}) {
        script += std::string("pick ") + stem + " 250\npick " + stem + "Finish 300\n";
    }
    // The order matters: the first two explains come while the inputs are still those of the
    // calculation, the third after the growth rate was changed, so only the third opens with the
    // mark "Out of date".
    script +=
        "type txtScore 1000\ntype txtOvrGrowth 0.01\nclick cmdCalc\nexplain lblConquestScore\n"
        "explain lbl20KScore\ntype txtOvrGrowth 1\nexplain lblBaseScore\n";
    const ScenarioRun result = runScript(script);
    EXPECT_EQ(result.status, kScenarioPassed);
    EXPECT_EQ(result.err, "");
    // The 172 turns are finish turn 300 less the current turn 128, and 1000 + 172 x 10 = 2720.
    // Long sentences are wrapped over several tooltip lines, so rewording one can move the breaks
    // after it. Each explain closes with its own "end".
    EXPECT_EQ(result.out,
              "tooltip\tEstimated Brell score for conquest: the share term plus the\n"
              "tooltip\tfinish term\n"
              "tooltip\tProjected score at 1550 AD: 2720, the base score rounded down,\n"
              "tooltip\t1000, plus 10 (1000 x the growth rate 0.01) on each of 172\n"
              "tooltip\tturns, rounded each time\n"
              "tooltip\tShare term: 2720 x 10000 / 6000 (the maximum score) = 4533.33\n"
              "tooltip\tFinish factor: 1 + 0.15 x 300 / 250 = 1.18 (finish turn 300,\n"
              "tooltip\t1550 AD, over override turn 250, 1300 AD)\n"
              "tooltip\tFinish curve: (1 - sin(300 / 180 - 1.5)) x 5500 = 4587.57 (it\n"
              "tooltip\tfalls with a later finish turn)\n"
              "tooltip\tFinish term: 1.18 x 4587.57 = 5413.33\n"
              "tooltip\tEstimate: 4533.33 + 5413.33 = 9946.66, shown as 9947\n"
              "tooltip\tFinish plan: the best finish date is 10 AD, for 11791\n"
              "end\n"
              "tooltip\tEstimated Brell score for cultural 20K: the share term plus the\n"
              "tooltip\tfinish term\n"
              "tooltip\tProjected score at 1550 AD: 2720, the base score rounded down,\n"
              "tooltip\t1000, plus 10 (1000 x the growth rate 0.01) on each of 172\n"
              "tooltip\tturns, rounded each time\n"
              "tooltip\tShare term: 2720 x 10000 / 6000 (the maximum score) = 4533.33\n"
              "tooltip\tFinish factor: 1 + 0.15 x 250 / 300 = 1.125 (override turn 250,\n"
              "tooltip\t1300 AD, over finish turn 300, 1550 AD)\n"
              "tooltip\tFinish curve: (1 - sin(300 / 180 - 1.5)) x 5500 = 4587.57 (it\n"
              "tooltip\tfalls with a later finish turn)\n"
              "tooltip\tFinish term: 1.125 x 4587.57 = 5161.02\n"
              "tooltip\tEstimate: 4533.33 + 5161.02 = 9694.35, shown as 9694\n"
              "tooltip\tFinish plan: the best finish date is 10 AD, for 13824\n"
              "end\n"
              "tooltip\tOut of date: an input has changed since Calculate, which would\n"
              "tooltip\tnow give other results\n"
              "tooltip\tBase score: the score the estimates start from\n"
              "tooltip\tThe score 1000, read as a base score\n"
              "end\n");
}

TEST(ScenarioRunnerTest, ExitStatusAndDiagnostics) {
    struct Case {
        const char* name;
        std::string script;
        int status;
        std::string out;
        std::string err;
    };
    // Comment lines and blank lines, also one with only a carriage return, do nothing, and an
    // expect without a value holds when the value is empty. A failed expect does not stop the run:
    // two are reported in one case. After Cancel nothing more is read, or "bogus" would have given
    // an error. Turn items count from 0, so 540 is the last and 541 is refused.
    const Case cases[] = {
        {"every expect holds", "# a comment\n\r\n  \nexpect ddTurn 128\nexpect txtScore\n",
         kScenarioPassed, "", ""},
        {"a failed expect goes on", "expect ddTurn 5\nexpect CurYear 11\nexpect beeps 0\n",
         kScenarioExpectFailed, "",
         "line 1: ddTurn expected \"5\", actual \"128\"\n"
         "line 2: CurYear expected \"11\", actual \"10\"\n"},
        {"cancel ends the run", "click cmdCancel\nexpect beeps 1\nbogus\n", kScenarioPassed,
         "ended\n", ""},
        {"unknown command", "expect beeps 0\nfly away\n", kScenarioError, "",
         "line 2: unknown command \"fly\"\n"},
        {"unknown name in expect", "expect lblNothing 1\n", kScenarioError, "",
         "line 1: expect: unknown name \"lblNothing\"\n"},
        {"unknown name in explain", "explain beeps\n", kScenarioError, "",
         "line 1: explain: unknown control \"beeps\"\n"},
        {"no note", "expect note\n", kScenarioPassed, "", ""},
        {"a note of one line that quotes \" | \" stays one line",
         "edit ddSpaceFinish a | b\nexpect note ddSpaceFinish: a\\x0ab\n", kScenarioExpectFailed,
         "",
         "line 2: note expected \"ddSpaceFinish: a\\x0ab\", actual \"ddSpaceFinish: \"a | b\" is "
         "not a date of the calendar (4000 BC to 2050 AD: a year, a space, then BC or AD), and the "
         "list keeps 1400 AD\"\n"},
        {"no plan before a calculation", "plan lblSpaceScore\n", kScenarioPassed, "none\nend\n",
         ""},
        {"a plan is of a result label", "plan ddSpaceFinish\n", kScenarioError, "",
         "line 1: plan: unknown result label \"ddSpaceFinish\"\n"},
        {"a label is no list", "pick lblConquest 3\n", kScenarioError, "",
         "line 1: pick: unknown drop-down list \"lblConquest\"\n"},
        {"ddTurn has no edit field", "edit ddTurn 10 AD\n", kScenarioError, "",
         "line 1: edit: unknown override or finish list \"ddTurn\"\n"},
        {"item out of range", "pick ddTurn 541\n", kScenarioError, "",
         "line 1: pick: \"541\" is not an item from 0 to 540\n"},
        {"a list is no text box", "type ddTurn 1\n", kScenarioError, "",
         "line 1: type: unknown text box \"ddTurn\"\n"},
        {"bad escape", "type txtScore \\q\n", kScenarioError, "",
         "line 1: unknown escape in \"\\q\" (use \\b, \\xHH or \\\\)\n"},
        {"no key types a control character into an edit field", "edit ddConquest 1600\tAD\n",
         kScenarioError, "",
         "line 1: edit: \"1600\tAD\" holds a control character, which no key types\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioRun result = runScript(c.script);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(ScenarioRunnerTest, EscapesTypeControlCharactersAndBackslashes) {
    // C++ halves the backslashes, so the script types 1, a backslash, 2, a point, 5, Backspace and
    // the character 0x16. An \xHH escape takes two digits, which leaves the 5 after "2e" a key of
    // its own. Backspace removes that 5, and "12." remains. The two beeps match the backslash and
    // 0x16, which leave nothing in the box.
    const ScenarioRun result = runScript(
        "type txtOvrGrowth 1\\\\2\\x2e5\\b\\x16\nexpect txtOvrGrowth 12.\nexpect beeps 2\n");
    EXPECT_EQ(result.status, kScenarioPassed) << result.err;
}

// A pasted line feed is no end of the dump line: the dump gives control characters and
// backslashes escaped as scripts write them, and an expect names the value in that form.
TEST(ScenarioRunnerTest, ValuesWithControlCharactersAndBackslashesStayOnOneLine) {
    const ScenarioRun result = runScript(
        "paste txtMaxScore 5\\x0a6\n"
        "paste txtScore \\\\x0a\\x7f\n"
        "expect txtMaxScore 60005\\x0a6\n"
        "expect txtScore \\\\x0a\\x7F\n"
        "expect txtScore \\x0a\\x7f\n"
        "dump\n");
    EXPECT_EQ(result.status, kScenarioExpectFailed);
    EXPECT_EQ(result.err, "line 5: txtScore expected \"\\x0a\\x7f\", actual \"\\\\x0a\\x7f\"\n");
    EXPECT_NE(result.out.find("\ntxtMaxScore\t60005\\x0a6\ntxtScore\t\\\\x0a\\x7f\n"),
              std::string::npos)
        << result.out;
    // Expects print nothing to the output, so both runs consist of one dump, and an unescaped line
    // feed would show as an extra line.
    const ScenarioRun plain = runScript("dump\n");
    EXPECT_EQ(std::ranges::count(result.out, '\n'), std::ranges::count(plain.out, '\n'));
}

TEST(ScenarioRunnerTest, DataFileErrorStopsWithTheProgramsMessage) {
    const std::string missing = OMBREL_SCENARIOS "/missing.dat";
    // The script would dump, but the data file is read first: the output stays empty, and the
    // message names the file instead of a script line.
    const ScenarioRun result = runScript("dump\n", missing);
    EXPECT_EQ(result.status, kScenarioError);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, missing + ": cannot open the file: No such file or directory\n");
}

}  // namespace
}  // namespace ombrel
