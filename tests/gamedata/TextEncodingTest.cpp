/*
 * Checks how bytes of unknown encoding become UTF-8 for display, and how text quoted in a message
 * is also escaped and shortened. Both tests run tables of cases, comparing the exact bytes that
 * come out.
 */
#include "gamedata/TextEncoding.h"

#include <gtest/gtest.h>

namespace ombrel {
namespace {

TEST(TextEncodingTest, Utf8StaysOtherBytesReadAsWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // 0xC0 0xAF is an overlong form of "/", so it is not taken as UTF-8: each byte is converted
    // alone, giving U+00C0 and U+00AF, two bytes each.
    const Case cases[] = {
        {"plain ASCII", "Pangaea, 8 civs", "Pangaea, 8 civs"},
        {"valid UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"Latin-1 e acute", "Caf\xE9", "Caf\xC3\xA9"},
        {"euro sign and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"truncated UTF-8 sequence", "a\xC3", "a\xC3\x83"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.bytes), c.shown);
    }
}

}  // namespace
}  // namespace ombrel

namespace ombrel {
namespace {

// What a message may quote: no control character reaches a terminal raw, and a cut never
// splits a character.
TEST(TextEncodingTest, ShownTextEscapesControlsAndCutsBetweenCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t maxCharacters;
        std::string shown;
    };
    const std::string eAcute = "\xC3\xA9";
    std::string manyEAcutes;
    for (int i = 0; i < 5; ++i) {
        manyEAcutes += eAcute;
    }
    // The limit counts characters of the source, not of the output: three ESC bytes with a limit
    // of 2 give two four-character escapes, and the dots come on top. U+009B is escaped by its
    // code point, as \x9b, not by its two UTF-8 bytes. The NUL case passes a length because a
    // plain literal would end at the NUL.
    const Case cases[] = {
        {"terminal title escape", "a\x1b]0;owned\x07z", 100, "a\\x1b]0;owned\\x07z"},
        {"tab, line end and delete", "\t\r\n\x7f", 100, "\\x09\\x0d\\x0a\\x7f"},
        {"NUL", std::string("a\0b", 3), 100, "a\\x00b"},
        {"C1 control in UTF-8",
         "\xC2\x9B"
         "2J",
         100, "\\x9b2J"},
        {"C1 control left undefined by Windows-1252", "\x81\xE9", 100, "\\x81" + eAcute},
        {"cut after three of five UTF-8 characters", manyEAcutes, 3,
         eAcute + eAcute + eAcute + "..."},
        {"cut of Windows-1252 text", "\xE9\xE9\xE9", 2, eAcute + eAcute + "..."},
        {"an escape counts as one character", "\x1b\x1b\x1b", 2, "\\x1b\\x1b..."},
        {"no cut at the exact length", "abc", 3, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageText(c.bytes, c.maxCharacters), c.shown);
    }
}

}  // namespace
}  // namespace ombrel
