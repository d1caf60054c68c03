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
