/*
 * Checks how text made of two-line records, a game line and then a date line, becomes a table of
 * rows or an error message. Cases built in memory go through parse() into parseGameData, while the
 * fixtures and the sample data go through readGameDataFile; both give either a table or an error.
 * The accepting tests compare single columns and the counts, and the refusing tests compare the
 * message text, so wording, punctuation and line numbers are part of what is fixed here. The last
 * suite also looks up the sample's dates in the turn calendar. The tests share just two constant
 * lines and a few builders, so they can run in any order.
 */
#include "gamedata/GameDataReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calendar/TurnCalendar.h"

namespace ombrel {
namespace {

// Neither this line nor the date line carries a line end, so each case can add LF, CR LF, a lone
// CR or nothing. Its length, 50 characters, matters to the padding and length cases below.
const std::string kGameLine = R"("07" :9500, :10, "First" "Second" "Third" "Fourth")";
// The order is conquest, 20K, 100K, diplomatic, domination, space. The six years all differ, so
// two swapped columns cannot pass unnoticed.
const std::string kDateLine = "[1500, 1620, 1810, 1700, 1550, 1750]";

std::expected<GameTable, GameDataError> parse(const std::string& content,
                                              std::string_view fileName = "VRAL.dat") {
    // A string stream translates no line ends, so CR and LF bytes reach the parser exactly as the
    // case wrote them on every platform.
    std::istringstream in(content);
    return parseGameData(in, fileName);
}

// Builds a text without a single LF, which a reader splitting at LF sees as one line. A record
// takes 50 + 36 characters and two CRs, 88 in all.
std::string crOnlyRecords(int count) {
    std::string content;
    for (int i = 0; i < count; ++i) {
        content += kGameLine + "\r" + kDateLine + "\r";
    }
    return content;
}

// `count` records named "00", "01", ... with LF line ends.
std::string records(int count) {
    std::string content;
    for (int i = 0; i < count; ++i) {
        // The remainder keeps names to two digits at most, whatever the count. From record 100 on
        // they repeat, and records 100 to 109 get one digit ("0" to "9") because the leading zero
        // depends on i itself; the big-count test needs valid records, not unique names.
        const std::string name = (i < 10 ? "0" : "") + std::to_string(i % 100);
        content += "\"" + name + "\" :9500, :10, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine + "\n";
    }
    return content;
}

TEST(GameDataReaderTest, ExampleRecordFromAFixtureWithCrLfLineEnds) {
    // The path is joined by placing two literals side by side, so OMBREL_FIXTURES must expand to a
    // string literal.
    const auto table = readGameDataFile(OMBREL_FIXTURES "/example.dat");
    ASSERT_TRUE(table.has_value()) << table.error().message;
    // A fatal check, because the loop below indexes rows up to 30. The table has 31 rows even for
    // one record, so rowCount() is not the number of games; gameCount() is.
    ASSERT_EQ(table->rowCount(), 31);
    EXPECT_EQ(table->gameCount(), 1);
    const GameRow& row = table->row(0);
    EXPECT_EQ(row.GameName(), "VRAL07");
    EXPECT_EQ(row.GameMaxScore(), 9500);
    EXPECT_EQ(row.GameYearPoints(), 10);
    EXPECT_EQ(row.GameText4(), "First");
    EXPECT_EQ(row.GameText5(), "Second");
    EXPECT_EQ(row.GameText6(), "Third");
    EXPECT_EQ(row.GameText7(), "Fourth");
    // The file holds bare years; the row gives them back as text with " AD" appended.
    EXPECT_EQ(row.GameConquestDate(), "1500 AD");
    EXPECT_EQ(row.Game20KDate(), "1620 AD");
    EXPECT_EQ(row.Game100KDate(), "1810 AD");
    EXPECT_EQ(row.GameDiplomaticDate(), "1700 AD");
    EXPECT_EQ(row.GameDominationDate(), "1550 AD");
    EXPECT_EQ(row.GameSpaceDate(), "1750 AD");
    // Rows past the last record exist but stay at their defaults: an empty name and a zero score.
    for (int r = 1; r < 31; ++r) {
        EXPECT_TRUE(table->row(r).GameName().empty());
        EXPECT_EQ(table->row(r).GameMaxScore(), 0);
    }
}

TEST(GameDataReaderTest, TableGrowsFiveRowsPastTheRecords) {
    struct Case {
        int records;
        int rows;
    };
    // The counts sit around the points of growth. 30 records leave one of the 31 rows free; 31
    // would fill them, so the table has 36; 32 still fit in 36; 36 would fill those, giving 41. A
    // free row thus follows the last record in each case.
    for (const Case c : {Case{30, 31}, Case{31, 36}, Case{32, 36}, Case{36, 41}}) {
        SCOPED_TRACE(c.records);
        const auto table = parse(records(c.records));
        ASSERT_TRUE(table.has_value()) << table.error().message;
        EXPECT_EQ(table->rowCount(), c.rows);
        EXPECT_EQ(table->gameCount(), c.records);
        // The last record is the one next to the growth step, so its name shows that it landed in
        // the right row.
        EXPECT_EQ(
            table->row(c.records - 1).GameName(),
            "VRAL" + std::string(c.records - 1 < 10 ? "0" : "") + std::to_string(c.records - 1));
    }
}

// The name keeps the field's last two characters, or fewer if it is shorter. The prefix is "VRAL"
// when the field has exactly two characters and "VRAX" otherwise: "07" gives "VRAL07", "X07" gives
// "VRAX07" and "5" gives "VRAX5". Whether the bytes are UTF-8 is decided for the whole field
// before it is cut, so a tail that happens to be valid UTF-8 does not count as such.
TEST(GameDataReaderTest, NameRule) {
    struct Case {
        // A hex escape takes in as many hex digits as follow it, so a "7" written directly after
        // "\xE9" would become part of that escape. Hence the digit is spelled as an escape of its
        // own.
        const char* field;
        const char* name;
    };
    // A UTF-8 name is counted in characters, any other in bytes (Windows-1252 characters), and
    // the name keeps them in UTF-8. "\x37" is "7".
    const Case cases[] = {
        {"07", "VRAL07"},
        {"X07", "VRAX07"},
        {"Spring 12", "VRAX12"},
        {"5", "VRAX5"},
        {"", "VRAX"},
        {"\xC3\xA9\x37", "VRAL\xC3\xA9\x37"},           // "é7" in UTF-8
        {"Saison \xC3\xA9t\xC3\xA9", "VRAXt\xC3\xA9"},  // "Saison été"
        {"\xE9\x37", "VRAL\xC3\xA9\x37"},               // "é7" in Windows-1252
        {"X\xE9\x37", "VRAX\xC3\xA9\x37"},              //
        {"\xC3\xA9\xE9", "VRAX\xC2\xA9\xC3\xA9"},       // not UTF-8: three bytes, "Ã©é"
        // Not UTF-8, though its last two bytes are: "ÉÃ©" keeps "Ã©", not "é".
        {"\xC9\xC3\xA9", "VRAX\xC3\x83\xC2\xA9"},
        {"\xF0\x9F\x8C\x8D\xF0\x9F\x8C\x8E", "VRAL\xF0\x9F\x8C\x8D\xF0\x9F\x8C\x8E"},  // two globes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The date line ends the text without a line end, which the reader accepts for the last
        // line.
        const auto table =
            parse("\"" + std::string(c.field) + "\" :1, :1, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine);
        ASSERT_TRUE(table.has_value()) << table.error().message;
        EXPECT_EQ(table->row(0).GameName(), c.name);
    }
}

TEST(GameDataReaderTest, FieldsAndTheirTolerances) {
    struct Case {
        const char* name;
        std::string content;
        int maxScore;
        const char* text4;
        const char* conquest;
        const char* space;
    };
    // Numbers run from a colon to the next comma and texts from quote to quote, so words between
    // the fields are ignored. 12.5 and 13.5 are tested together because rounding halves up would
    // give 13 and 14, and rounding them down 12 and 13; only rounding to even gives 12 and 14.
    const Case cases[] = {
        {"spaces around numbers and years",
         "\"07\" : 9500 , :10, \"a\" \"b\" \"c\" \"d\"\n[ 1450 , 1620,1810, 1700, 1550, 1750 ]",
         9500, "a", "1450 AD", "1750 AD"},
        {"a half rounds to the even neighbour",
         "\"07\" :12.5, :1, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine, 12, "a", "1500 AD", "1750 AD"},
        {"the other half", "\"07\" :13.5, :1, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine, 14, "a",
         "1500 AD", "1750 AD"},
        {"no [ before the years", kGameLine + "\n1500, 1620, 1810, 1700, 1550, 1750]", 9500,
         "First", "1500 AD", "1750 AD"},
        {"words around the fields",
         "Game \"07\" max:9500, points:10, \"First\" then \"Second\"  \"Third\" \"Fourth\" remark\n"
         "dates [1500, 1620, 1810, 1700, 1550, 1751] end",
         9500, "First", "1500 AD", "1751 AD"},
        {"a year with a leading zero is kept as written",
         kGameLine + "\n[01500, 1620, 1810, 1700, 1550, 1750]", 9500, "First", "01500 AD",
         "1750 AD"},
        {"a trailing line end adds no record", kGameLine + "\n" + kDateLine + "\n", 9500, "First",
         "1500 AD", "1750 AD"},
        {"a carriage return inside a text is kept",
         "\"07\" :9500, :10, \"Fi\rrst\" \"b\" \"c\" \"d\"\r\n" + kDateLine, 9500, "Fi\rrst",
         "1500 AD", "1750 AD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = parse(c.content);
        // A fatal check leaves the whole test, so the cases after a failing one do not run; the
        // trace above names the case that stopped it.
        ASSERT_TRUE(table.has_value()) << table.error().message;
        EXPECT_EQ(table->gameCount(), 1);
        EXPECT_EQ(table->row(0).GameMaxScore(), c.maxScore);
        EXPECT_EQ(table->row(0).GameText4(), c.text4);
        EXPECT_EQ(table->row(0).GameConquestDate(), c.conquest);
        EXPECT_EQ(table->row(0).GameSpaceDate(), c.space);
    }
}

TEST(GameDataReaderTest, AColonBetweenNameAndMaximumScoreOpensTheFieldEarly) {
    // The field opens at the first colon after the name, the one behind "max", and runs to the
    // comma. It therefore holds " score :9500", leading space included, which is no number.
    const auto table = parse("\"07\" max: score :9500, :10, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine);
    // Must be fatal: calling error() on an expected that holds a value is undefined.
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message,
              "VRAL.dat, line 1: the maximum score \" score :9500\" is not a number from -32768 "
              "to 32767");
}

TEST(GameDataReaderTest, BadFilesGiveAnErrorNamingTheLineAndTheProblem) {
    struct Case {
        const char* name;
        std::string content;
        std::string message;
    };
    const std::string valid = kGameLine + "\n" + kDateLine + "\n";
    // Each search for a comma, quote or bracket must stop at the end of its line; otherwise the
    // commas of the date line could close an unfinished year-points figure. A blank third line
    // gives two different messages: with a date line after it, it is a game line without a name;
    // with nothing after it, it is surplus. The 400 CR-only records make 400 * 88 = 35200
    // characters, over the line limit, yet the message must name the line ends and not the length.
    const Case cases[] = {
        {"empty file", "", "VRAL.dat: the file holds no game record"},
        {"blank game line", valid + "\n" + kDateLine,
         "VRAL.dat, line 3: the name lacks its closing double quote; the line is blank"},
        {"game line without double quotes", valid + "07 :9500, :10\n" + kDateLine,
         "VRAL.dat, line 3: the name lacks its closing double quote; the line reads: 07 :9500, "
         ":10"},
        {"unclosed fourth text", "\"07\" :9500, :10, \"a\" \"b\" \"c\" \"d\n" + kDateLine,
         "VRAL.dat, line 1: the fourth text lacks its closing double quote; the line reads: "
         "\"07\" :9500, :10, \"a\" \"b\" \"c\" \"d"},
        {"year points without comma", "\"07\" :9500, :10 \"a\" \"b\" \"c\" \"d\"\n" + kDateLine,
         "VRAL.dat, line 1: the year-points figure lacks its closing comma"},
        {"date line without ]", kGameLine + "\n[1500, 1620, 1810, 1700, 1550, 1750",
         "VRAL.dat, line 2: the space-race year lacks its closing \"]\""},
        {"date line with five years", kGameLine + "\n[1500, 1620, 1810, 1700, 1550]",
         "VRAL.dat, line 2: the domination year lacks its closing comma"},
        {"maximum score not a number",
         valid + "\"08\" :9x00, :10, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine,
         "VRAL.dat, line 3: the maximum score \"9x00\" is not a number from -32768 to 32767"},
        {"year points out of range", "\"07\" :9500, :40000, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine,
         "VRAL.dat, line 1: the year-points figure \"40000\" is not a number from -32768 to 32767"},
        {"empty maximum score", "\"07\" :, :1, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine,
         "VRAL.dat, line 1: the maximum score \"\" is not a number from -32768 to 32767"},
        {"no date line", valid + kGameLine + "\n",
         "VRAL.dat, line 3: the file ends after this game line; its date line is missing"},
        {"a blank line at the end", valid + "\r\n",
         "VRAL.dat, line 3: the line is blank; the file must end after the last record's date "
         "line"},
        {"line too long", kGameLine + std::string(32767, ' ') + "\n" + kDateLine,
         "VRAL.dat, line 1: the line is longer than 32766 characters, the most a line may have"},
        {"a game line without texts", "\"07\" :9500, :10,\n" + kDateLine,
         "VRAL.dat, line 1: the first text is missing; the line reads: \"07\" :9500, :10,"},
        {"a game line with one text", "\"07\" :9500, :10, \"a\"\n" + kDateLine,
         "VRAL.dat, line 1: the second text is missing"},
        {"lines ending in CR only", kGameLine + "\r" + kDateLine + "\r" + kGameLine + "\r",
         "VRAL.dat, line 1: the lines end in CR only; lines must end in LF or CR LF"},
        {"lines ending in CR only, longer than a line may be", crOnlyRecords(400),
         "VRAL.dat, line 1: the lines end in CR only; lines must end in LF or CR LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = parse(c.content);
        ASSERT_FALSE(table.has_value());
        // Compares only the beginning, since a message may go on with an excerpt of the line that
        // the case leaves out.
        EXPECT_TRUE(table.error().message.starts_with(c.message)) << table.error().message;
    }
}

TEST(GameDataReaderTest, TheLineLimitHoldsWithEitherLineEnd) {
    // Pads with spaces behind the fourth text, where the parser ignores them, so length is the
    // only thing that varies. The length must be at least 50, or resize() would cut the record
    // itself.
    const auto gameLineOf = [](std::size_t length) {
        std::string line = kGameLine;
        line.resize(length, ' ');
        return line;
    };
    struct Case {
        const char* name;
        std::string content;
        int refusedLine;  // 0: accepted
    };
    // The limit counts neither LF nor the CR before it: 32766 characters plus CR LF pass, although
    // 32767 bytes precede the LF. The last case pads the 36-character date line to 32767, showing
    // that the limit also holds for a line that the end of the file closes.
    const Case cases[] = {
        {"32766 characters and LF", gameLineOf(32766) + "\n" + kDateLine, 0},
        {"32766 characters and CR LF", gameLineOf(32766) + "\r\n" + kDateLine + "\r\n", 0},
        {"32767 characters and LF", gameLineOf(32767) + "\n" + kDateLine, 1},
        {"32767 characters and CR LF", gameLineOf(32767) + "\r\n" + kDateLine, 1},
        {"a last line of 32767 characters without its line end",
         kGameLine + "\n" + kDateLine + std::string(32767 - kDateLine.size(), ' '), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = parse(c.content);
        if (c.refusedLine == 0) {
            ASSERT_TRUE(table.has_value()) << table.error().message;
            // The fourth text stands last before the padding, so it shows that the long line was
            // read in full.
            EXPECT_EQ(table->row(0).GameText7(), "Fourth");
        } else {
            ASSERT_FALSE(table.has_value());
            EXPECT_EQ(table.error().message,
                      "VRAL.dat, line " + std::to_string(c.refusedLine) +
                          ": the line is longer than 32766 characters, the most a line may have");
        }
    }
}

// A text without its opening quote starts at the line's start, so the texts of a line within
// the limit can together be much longer than the line.
TEST(GameDataReaderTest, TextsMayTogetherOutgrowTheirLine) {
    // The 15 characters after these words bring the line to 32762, just under the limit of 32766.
    const std::string words(32747, 'x');
    const std::string gameLine = words + R"("07"":9500,:10,)";
    ASSERT_EQ(gameLine.size(), 32762u);
    const auto table = parse(gameLine + "\n" + kDateLine);
    ASSERT_TRUE(table.has_value()) << table.error().message;
    const GameRow& row = table->row(0);
    EXPECT_EQ(row.GameName(), "VRAL07");
    // No quote follows the last comma, so this text is everything before the line's first quote,
    // all 32747 characters, and the third text takes the same stretch again.
    EXPECT_EQ(row.GameText4(), words);
    EXPECT_EQ(row.GameText6(), words);
    // Two copies of the words make 65494 characters and six dates of seven characters add 42. That
    // is 65536, one more than 65535, even if the second and fourth texts are empty.
    std::size_t total = 0;
    for (const std::string_view text :
         {row.GameText4(), row.GameText5(), row.GameText6(), row.GameText7(),
          row.GameConquestDate(), row.Game20KDate(), row.Game100KDate(), row.GameDiplomaticDate(),
          row.GameDominationDate(), row.GameSpaceDate()}) {
        total += text.size();
    }
    EXPECT_GT(total, 65535u);  // more than 16-bit offsets into the row's texts could reach
    EXPECT_EQ(row.GameSpaceDate(), "1750 AD");
}

// The file's bytes and its name reach a terminal or a message box: no control character raw,
// and no excerpt cut inside a character.
TEST(GameDataReaderTest, MessagesQuoteTheFileSafely) {
    const std::string eAcute = "\xC3\xA9";
    // The hundred two-byte characters follow a single "x", so characters start at odd offsets. The
    // excerpt keeps 60 characters, "x" and 59 others, or 119 bytes; a cut after 60 bytes would
    // split the thirtieth "é".
    std::string eAcutes;
    for (int i = 0; i < 100; ++i) {
        eAcutes += eAcute;
    }
    std::string fiftyNineEAcutes;
    for (int i = 0; i < 59; ++i) {
        fiftyNineEAcutes += eAcute;
    }
    struct Case {
        const char* name;
        std::string content;
        std::string fileName;
        std::string message;
    };
    // Control bytes come out as a backslash, "x" and two hex digits, in the file name as well as
    // in the line or number quoted, so even a line feed in the name cannot break the message.
    // Bytes that are not UTF-8 are read as Windows-1252 and turned into UTF-8.
    const Case cases[] = {
        {"escapes in a line", "\x1b]0;owned\x07\x1b[2J\n" + kDateLine, "VRAL.dat",
         "VRAL.dat, line 1: the name lacks its closing double quote; the line reads: "
         "\\x1b]0;owned\\x07\\x1b[2J"},
        {"escapes in a number", "\"07\" :9\x1b[31m5, :10, \"a\" \"b\" \"c\" \"d\"\n" + kDateLine,
         "VRAL.dat",
         "VRAL.dat, line 1: the maximum score \"9\\x1b[31m5\" is not a number from -32768 to "
         "32767"},
        {"escapes in the file name", "", "VRAL\x1b[2J\n.dat",
         "VRAL\\x1b[2J\\x0a.dat: the file holds no game record"},
        {"a UTF-8 line cut after 60 characters", "x" + eAcutes + "\n" + kDateLine, "VRAL.dat",
         "VRAL.dat, line 1: the name lacks its closing double quote; the line reads: x" +
             fiftyNineEAcutes + "..."},
        {"a Windows-1252 line and a Windows-1252 file name", "Caf\xE9\n" + kDateLine, "caf\xE9.dat",
         "caf" + eAcute +
             ".dat, line 1: the name lacks its closing double quote; the line reads: "
             "Caf" +
             eAcute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = parse(c.content, c.fileName);
        ASSERT_FALSE(table.has_value());
        // Full equality here, unlike the prefix check above, so nothing unescaped can trail behind
        // the expected text.
        EXPECT_EQ(table.error().message, c.message);
    }
}

TEST(GameDataReaderTest, TooManyRecordsForA16BitRowIndex) {
    EXPECT_TRUE(parse(records(32765)).has_value());
    const auto table = parse(records(32766));
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message,
              "VRAL.dat, line 65531: the file holds more records than the game table can count "
              "(at most 32765)");
}

TEST(GameDataReaderTest, FileErrorsNameThePathAndTheReason) {
    const std::string missing = OMBREL_FIXTURES "/no-such-file.dat";
    EXPECT_EQ(readGameDataFile(missing).error().message,
              missing + ": cannot open the file: No such file or directory");
    // Some systems let a folder be opened like a file and fail only on reading, so the reason has
    // to name the folder itself.
    EXPECT_EQ(readGameDataFile(OMBREL_FIXTURES).error().message,
              std::string(OMBREL_FIXTURES) + ": cannot open the file: it is a folder");
    const std::string truncated = OMBREL_FIXTURES "/no-date-line.dat";
    EXPECT_EQ(readGameDataFile(truncated).error().message,
              truncated + ", line 1: the file ends after this game line; its date line is missing");
}

}  // namespace
}  // namespace ombrel

namespace ombrel {
namespace {

// The sample file shipped beside the program: at least eight games whose year points lie from
// -5 to 5 and whose reference dates are turns of the calendar after 10 AD.
TEST(SampleDataTest, ShipsValidGamesThatStartSilently) {
    const auto table = readGameDataFile(OMBREL_SAMPLE_DATA);
    ASSERT_TRUE(table.has_value()) << table.error().message;
    // Keeps the loop from passing with nothing to check, as it would for a table without games.
    ASSERT_GE(table->gameCount(), 8);
    const auto dates = buildTurnDates();
    for (int r = 0; r < table->gameCount(); ++r) {
        const GameRow& row = table->row(r);
        SCOPED_TRACE(row.GameName());
        EXPECT_GE(row.GameYearPoints(), -5);
        EXPECT_LE(row.GameYearPoints(), 5);
        for (const std::string_view date :
             {row.GameConquestDate(), row.Game20KDate(), row.Game100KDate(),
              row.GameDiplomaticDate(), row.GameDominationDate(), row.GameSpaceDate()}) {
            // A date the calendar does not have yields no turn; -1 stands in for it and fails the
            // comparison, so one check covers both unknown and too early dates.
            EXPECT_GT(turnOfDateText(dates, date).value_or(-1), 128) << date;
        }
    }
}

}  // namespace
}  // namespace ombrel
