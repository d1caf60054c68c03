/*
 * Turns bytes of unknown encoding into UTF-8 by one decision for the whole string: valid UTF-8 is
 * kept as it is, anything else is read byte by byte as Windows-1252. Counting characters, taking
 * the last ones and making display text all rest on isValidUtf8() for that decision, so they agree
 * on what a character is. messageText() builds on the display form and adds escapes and a length
 * limit, while decodeCharacters() decides anew at each position.
 */
#include "gamedata/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace ombrel {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `text` and its character, or nothing.
std::optional<std::pair<std::size_t, char32_t>> utf8SequenceAt(std::string_view text) {
    // Callers must pass at least one byte, as the lead byte is read before any length check.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return std::pair{std::size_t{1}, char32_t{lead}};
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits of the value, and each later byte adds
        // six bits: C3 A9 starts with 3 and ends as 3 * 64 + 0x29 = 0xE9. The minimum is the
        // smallest value that needs this length, so C0 80, which decodes to 0, is refused.
        length = 2, minimum = 0x80, value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (!isContinuation(c)) {
            return std::nullopt;
        }
        value = (value << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{length, value};
}

bool sequencesAreValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto sequence = utf8SequenceAt(text.substr(i));
        if (!sequence) {
            return false;
        }
        i += sequence->first;
    }
    return true;
}

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves undefined keep their
// C1 control code, as Windows itself maps them.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendWindows1252(std::string& out, std::string_view bytes) {
    for (char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 && c <= 0x9F) {
            appendUtf8(out, kHighControls[c - 0x80u]);
        } else {
            // Outside 0x80 to 0x9F a Windows-1252 byte equals its Unicode value. The unsigned copy
            // matters: a negative char would convert to a huge code.
            appendUtf8(out, c);
        }
    }
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    // Most texts are ASCII: it is skipped eight bytes at a time, then byte by byte.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (std::uint64_t word = 0; bytes.size() - i >= sizeof word; i += sizeof word) {
        std::memcpy(&word, bytes.data() + i, sizeof word);
        // The mask tests the top bit of all eight bytes at once, so byte order does not matter. On
        // a hit, i stays at the start of this word and the byte loop finds the exact place.
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) {
        ++i;
    }
    // Only ASCII lies before i, so the rest starts on a character boundary and can be checked on
    // its own.
    return i == bytes.size() || sequencesAreValid(bytes.substr(i));
}

std::size_t shownCharacterCount(std::string_view bytes) {
    if (!isValidUtf8(bytes)) {
        return bytes.size();
    }
    return static_cast<std::size_t>(std::ranges::count_if(
        bytes, [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

std::string lastShownCharacters(std::string_view bytes, std::size_t count) {
    // Decided on all the bytes, not on the tail: E9 C3 A9 is not valid UTF-8, so its last two
    // characters are the Windows-1252 ones for C3 and A9, although those two bytes alone would be
    // a valid "é".
    const bool utf8 = isValidUtf8(bytes);
    std::size_t start = bytes.size();
    for (std::size_t taken = 0; taken < count && start > 0;) {
        --start;
        if (!utf8 || !isContinuation(static_cast<unsigned char>(bytes[start]))) {
            ++taken;
        }
    }
    if (utf8) {
        return std::string(bytes.substr(start));
    }
    std::string out;
    appendWindows1252(out, bytes.substr(start));
    return out;
}

// The code must be a Unicode character, as surrogates and larger values are not checked here.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | ((code >> 18) & 0x07)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::vector<char32_t> decodeCharacters(std::string_view bytes) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < bytes.size();) {
        if (const auto sequence = utf8SequenceAt(bytes.substr(i))) {
            characters.push_back(sequence->second);
            i += sequence->first;
        } else {
            // A byte that starts no valid sequence stands for its own value, without the
            // Windows-1252 table: 0x80 gives U+0080, not the euro sign.
            characters.push_back(static_cast<unsigned char>(bytes[i]));
            ++i;
        }
    }
    return characters;
}

std::string displayText(std::string_view bytes) {
    std::string out;
    appendDisplayText(out, bytes);
    return out;
}

void appendDisplayText(std::string& out, std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        out += bytes;
        return;
    }
    appendWindows1252(out, bytes);
}

std::string messageText(std::string_view bytes, std::size_t maxCharacters) {
    const std::string text = displayText(bytes);
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested only while text remains, so a text of exactly maxCharacters gets no "...". An
        // escape counts as one character, though it writes four.
        if (characters == maxCharacters) {
            out += "...";
            break;
        }
        // displayText gives valid UTF-8, so every sequence decodes.
        const auto [length, code] = *utf8SequenceAt(std::string_view(text).substr(i));
        // Control codes end at 0x9F, so two hex digits are enough: a line feed becomes \x0a.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out.append(text, i, length);
        }
        i += length;
        ++characters;
    }
    return out;
}

}  // namespace ombrel
