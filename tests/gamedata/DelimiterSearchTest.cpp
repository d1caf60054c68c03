#include "gamedata/DelimiterSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

namespace ombrel {
namespace {

constexpr char kGameCharacters[] = {'"', '"', ':', ',', ':', ',', '"',
                                    '"', '"', '"', '"', '"', '"', '"'};
constexpr DelimiterSequence kGame(kGameCharacters);
constexpr char kPairCharacters[] = {'[', ']'};
constexpr DelimiterSequence kPair(kPairCharacters);

// What searching for each delimiter in turn finds.
template <std::size_t N>
std::optional<std::array<std::size_t, N>> searchedInTurn(const std::string& line,
                                                         const DelimiterSequence<N>& delimiters) {
    std::array<std::size_t, N> at{};
    std::size_t from = 0;
    for (std::size_t k = 0; k < N; ++k) {
        at[k] = line.find(delimiters[k], from);
        if (at[k] == std::string::npos) {
            return std::nullopt;
        }
        from = at[k] + 1;
    }
    return at;
}

// The line in a heap block of its own size, so that the sanitizers see any read past its end.
template <const auto& Delimiters>
std::optional<std::array<std::size_t, Delimiters.size()>> found(const std::string& line) {
    const auto copy = std::make_unique<char[]>(line.size() + (line.empty() ? 1 : 0));
    line.copy(copy.get(), line.size());
    std::array<std::size_t, Delimiters.size()> at{};
    if (!findInTurn<Delimiters>(std::string_view(copy.get(), line.size()), at)) {
        return std::nullopt;
    }
    return at;
}

TEST(DelimiterSearchTest, FindsWhatSearchingInTurnFinds) {
    const std::string usual =
        "\"07\" :9500, :10, \"Continents 12\" \"Standard map\" \"Prince\" \"7 rivals\"";
    const std::string cases[] = {
        usual,
        "x" + usual,
        usual + " trailing, words: \"",
        // Delimiters that are not the one wanted yet: skipped.
        "\"a,b:\" ::9500,, :10, \"x,y\" \"\" \"\" \"last\"",
        // Every delimiter in the last bytes, which the last block overlaps.
        std::string(17, 'w') + "\"\":,:,\"\"\"\"\"\"\"\"",
        std::string(31, 'w') + "\"\":,:,\"\"\"\"\"\"\"\"",
        std::string(32, 'w') + "\"\":,:,\"\"\"\"\"\"\"\"",
        // The last delimiter missing, or only in the bytes before the last block.
        "\"\":,:,\"\"\"\"\"\"\"" + std::string(20, 'w'),
        "\"\":,:,\"\"\"\"\"\"\"",
        "",
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(found<kGame>(line), searchedInTurn(line, kGame));
    }
}

TEST(DelimiterSearchTest, AgreesWithSearchingOnRandomLinesOfEveryLength) {
    // Few characters besides the delimiters, so that most lines hold all of them, in every
    // position of a block and of the overlapping last block.
    const std::string alphabet = "\"\":,, a";
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    int complete = 0;
    for (std::size_t length = 0; length <= 80; ++length) {
        for (int trial = 0; trial < 200; ++trial) {
            std::string line(length, ' ');
            for (char& c : line) {
                c = alphabet[pick(random)];
            }
            const auto expected = searchedInTurn(line, kGame);
            complete += expected.has_value() ? 1 : 0;
            ASSERT_EQ(found<kGame>(line), expected) << line;
            std::string pair = line;
            for (char& c : pair) {
                c = c == '"' ? '[' : c == ':' ? ']' : c;
            }
            ASSERT_EQ(found<kPair>(pair), searchedInTurn(pair, kPair)) << pair;
        }
    }
    EXPECT_GT(complete, 1000);  // the lines exercised the finding, not only the refusing
}

}  // namespace
}  // namespace ombrel
