// The table read from two generated files of 32,000 games, held to a digest of every row's
// fields that was recorded from the reader before its rewrite for speed: the rewrite must give
// the same table, record by record, down to the empty rows after the games.
//
// One file is the start-up benchmark's (bench/startup.sh writes the same). The other varies
// what the reader tolerates from record to record: words and tabs around the fields, numbers
// with signs, leading zeros and halves, names of other lengths and encodings, texts without an
// opening quote, empty and long texts, years with spaces, and either line end.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gamedata/GameDataReader.h"

namespace ombrel {
namespace {

// FNV-1a over each field with its length, so that no two tables share a stream of bytes.
class Digest {
  public:
    void add(std::string_view bytes) {
        add(static_cast<std::uint64_t>(bytes.size()));
        for (char c : bytes) {
            addByte(static_cast<unsigned char>(c));
        }
    }
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            addByte(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    void addByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3u;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

std::uint64_t digestOf(const GameTable& table) {
    Digest digest;
    digest.add(static_cast<std::uint64_t>(table.rowCount()));
    digest.add(static_cast<std::uint64_t>(table.gameCount()));
    for (int i = 0; i < table.rowCount(); ++i) {
        const GameRow& row = table.row(i);
        digest.add(row.GameName());
        digest.add(static_cast<std::uint64_t>(static_cast<std::uint16_t>(row.GameMaxScore())));
        digest.add(static_cast<std::uint64_t>(static_cast<std::uint16_t>(row.GameYearPoints())));
        for (const std::string_view text :
             {row.GameText4(), row.GameText5(), row.GameText6(), row.GameText7(),
              row.GameConquestDate(), row.Game20KDate(), row.Game100KDate(),
              row.GameDiplomaticDate(), row.GameDominationDate(), row.GameSpaceDate()}) {
            digest.add(text);
        }
    }
    return digest.value();
}

constexpr int kGames = 32000;

std::string benchmarkFile() {
    std::string content;
    char line[256];
    for (int i = 0; i < kGames; ++i) {
        std::snprintf(line, sizeof line,
                      "\"%02d\" :%d, :%d, \"Continents %d\" \"Standard map\" \"Prince\" "
                      "\"7 rivals\"\r\n[%d, %d, %d, %d, %d, %d]\r\n",
                      i % 100, 8000 + i % 4000, i % 21 - 10, i, 1400 + i % 200, 1500 + i % 200,
                      1700 + i % 200, 1600 + i % 200, 1450 + i % 200, 1650 + i % 200);
        content += line;
    }
    return content;
}

std::string variedFile() {
    static const char* const kNames[] = {
        "07", "5", "", "X12", "Spring 12", "\xC3\xA9\x37", "\xE9\x37", "\xC9\xC3\xA9", "a\"",
    };
    static const char* const kNumbers[] = {
        "9500",  " 9500 ", "\t-5\t",  "009500", "12.5", "13.5", "-0.5",
        "32767", "-32768", "32767.4", "5.",     ".5",   "-00",  "0.49999",
    };
    static const char* const kTexts[] = {
        "\"Pangaea\" \"Small map\" \"Warlord\" \"6 rivals\"",
        "\"\" \"\" \"\" \"\"",
        "\"Caf\xE9\" \"Gro\xC3\x9F\" \"\x93quoted\x94\" \"a, b, c\"",
        "then \"First\" and \"Second\"  \"Third\"\t\"Fourth\" remark",
        "Fourth\" \"a\" \"b\" \"c\" \"d\"",
        "\"Fi\rrst\" \"b\" \"c\" \"d\"",
    };
    static const char* const kDates[] = {
        "[1500, 1620, 1810, 1700, 1550, 1750]",
        "[ 1450 , 1620,1810, 1700, 1550, 1750 ]",
        "dates [01500,\t1620, 4000 BC, -50, 1550, 1751] end",
        "1500, 1620, 1810, 1700, 1550, 1750]",
        "[,,,,,]",
    };
    std::string content;
    std::uint32_t state = 20240611;
    const auto pick = [&state](std::size_t count) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % count;
    };
    for (int i = 0; i < kGames; ++i) {
        const char* end = pick(2) == 0 ? "\n" : "\r\n";
        content += i % 7 == 0 ? "Game \"" : "\"";
        content += kNames[pick(std::size(kNames))];
        content += "\" :";
        content += kNumbers[pick(std::size(kNumbers))];
        content += ", points:";
        content += kNumbers[pick(std::size(kNumbers))];
        content += ", ";
        if (i % 101 == 0) {
            content += "\"" +
                       std::string(static_cast<std::size_t>(300 + i % 50),
                                   static_cast<char>('a' + i % 26)) +
                       "\" ";
        }
        content += kTexts[pick(std::size(kTexts))];
        content += end;
        content += kDates[pick(std::size(kDates))];
        if (i + 1 < kGames) {
            content += end;
        }
    }
    return content;
}

struct Case {
    const char* name;
    std::string (*content)();
    std::uint64_t digest;
};

class GameTableDigestTest : public testing::TestWithParam<Case> {};

TEST_P(GameTableDigestTest, TheTableIsTheOneRecordedFieldByField) {
    const Case& c = GetParam();
    const std::string content = c.content();
    const auto check = [&c](const std::expected<GameTable, GameDataError>& table) {
        ASSERT_TRUE(table.has_value()) << (table ? "" : table.error().message);
        EXPECT_EQ(table->gameCount(), kGames);
        EXPECT_EQ(digestOf(*table), c.digest)
            << std::hex << "digest 0x" << digestOf(*table) << " of " << c.name;
    };
    {
        SCOPED_TRACE("from a stream");
        std::istringstream in(content);
        check(parseGameData(in, "VRAL.dat"));
    }
    {
        SCOPED_TRACE("from a file");
        const std::filesystem::path path =
            testing::TempDir() + "ombrel-digest-" + std::string(c.name) + ".dat";
        std::ofstream(path, std::ios::binary) << content;
        const auto table = readGameDataFile(path);
        std::filesystem::remove(path);
        check(table);
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, GameTableDigestTest,
                         testing::Values(Case{"benchmark", benchmarkFile, 0x6217396bfdc9f92e},
                                         Case{"varied", variedFile, 0xdc792c57055f9eef}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ombrel
