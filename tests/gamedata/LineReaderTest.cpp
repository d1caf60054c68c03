/*
 * Checks that a reader cuts a byte stream into the same numbered lines however the reads are
 * sized, refuses lines over a limit and reports a failed read. Each test supplies the input as a
 * callback that fills a buffer and returns its byte count, or no value on failure. next() then
 * gives a line, an empty optional at the end, or an error with its line number.
 */
#include "gamedata/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ombrel {
namespace {

// A source that hands out `content` at most `piece` bytes per read, counting what it gave.
struct PieceSource {
    std::string content;
    std::size_t piece;
    std::size_t given = 0;

    // The callback keeps a pointer to this object, so the object must outlive the reader and stay
    // where it is. Once the content is used up the count is zero, which marks the end of input.
    ByteSource source() {
        return [this](std::span<char> buffer) -> std::optional<std::size_t> {
            const std::size_t count = std::min({piece, buffer.size(), content.size() - given});
            std::memcpy(buffer.data(), content.data() + given, count);
            given += count;
            return count;
        };
    }
};

struct ReadLine {
    std::string text;
    int number;
    std::string previousText;  // the line before, read back after this one

    friend bool operator==(const ReadLine&, const ReadLine&) = default;
};

std::vector<ReadLine> readAll(LineReader& reader) {
    std::vector<ReadLine> lines;
    std::optional<Line> previous;
    for (;;) {
        const auto line = reader.next();
        EXPECT_TRUE(line.has_value());
        if (!line || !*line) {
            return lines;
        }
        // The line before is looked up only now, after next() may have moved the buffer: its text
        // must survive one further call.
        lines.push_back({std::string(reader.text(**line)), (*line)->number,
                         previous ? std::string(reader.text(*previous)) : ""});
        previous = **line;
    }
}

TEST(LineReaderTest, LinesAreTheSameHoweverTheInputArrives) {
    // Long enough lines that the buffer is compacted many times.
    const std::string longLine(20000, 'x');
    const std::string content =
        "first\r\n\n" + longLine + "\r\nend of the last" + std::string(5000, '!');
    const std::vector<ReadLine> expected{
        {"first", 1, ""},
        {"", 2, "first"},
        {longLine, 3, ""},
        {"end of the last" + std::string(5000, '!'), 4, longLine},
    };
    // Pieces of one byte put a CR and its LF into separate reads.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, content.size()}) {
        SCOPED_TRACE(piece);
        PieceSource input{content, piece};
        LineReader reader(input.source(), 32766);
        EXPECT_EQ(readAll(reader), expected);
    }
}

TEST(LineReaderTest, ALineLongerThanTheLimitIsRefusedAfterReadingJustPastIt) {
    struct Case {
        std::string content;
        bool accepted;
    };
    // The limit of 8 leaves out the line end, but a CR counts unless an LF follows it:
    // "1234567\r8" is nine characters and is refused.
    const Case cases[] = {
        {"12345678\n", true},    {"12345678\r\n", true},   {"12345678", true},
        {"123456789\n", false},  {"123456789\r\n", false}, {"123456789", false},
        {"1234567\r8\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        PieceSource input{c.content, 3};
        LineReader reader(input.source(), 8);
        const auto line = reader.next();
        if (c.accepted) {
            ASSERT_TRUE(line.has_value() && line->has_value());
            EXPECT_EQ(reader.text(**line), "12345678");
        } else {
            ASSERT_FALSE(line.has_value());
            EXPECT_EQ(line.error().problem, LineFault::TooLong);
            EXPECT_EQ(line.error().number, 1);
        }
    }

    // An endless input without line ends: refused once the limit, a CR and an LF are read.
    std::size_t requested = 0;
    LineReader endless(
        [&requested](std::span<char> buffer) -> std::optional<std::size_t> {
            std::fill(buffer.begin(), buffer.end(), 'x');
            requested += buffer.size();
            return buffer.size();
        },
        8);
    const auto line = endless.next();
    ASSERT_FALSE(line.has_value());
    EXPECT_EQ(line.error().problem, LineFault::TooLong);
    EXPECT_EQ(requested, 10u);
}

TEST(LineReaderTest, AReadErrorEndsTheLinesAtTheLineItHappensIn) {
    int reads = 0;
    LineReader reader(
        [&reads](std::span<char> buffer) -> std::optional<std::size_t> {
            if (++reads > 1) {
                return std::nullopt;
            }
            const std::string_view part = "one\ntw";
            part.copy(buffer.data(), part.size());
            return part.size();
        },
        100);
    ASSERT_TRUE(reader.next().has_value());
    const auto second = reader.next();
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().problem, LineFault::ReadFailed);
    EXPECT_EQ(second.error().number, 2);
}

}  // namespace
}  // namespace ombrel
