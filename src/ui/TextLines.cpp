/*
 * Splits the text at its own line breaks, cuts each piece into UTF-8 characters, counts those
 * against the limit and joins the bytes again, with a space giving way to the break where one is
 * in reach.
 */
#include "ui/TextLines.h"

#include <vector>

namespace ombrel {

namespace {

// A UTF-8 continuation byte has the form 10xxxxxx: in "é", bytes C3 A9, A9 passes and C3 starts
// the character.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The characters of a UTF-8 text, each kept as its bytes.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start + 1;
        while (end < text.size() && continuesCharacter(text[end])) {
            ++end;
        }
        result.push_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

void appendWrapped(std::string& out, std::string_view line, std::size_t length) {
    const std::vector<std::string_view> chars = characters(line);
    std::size_t start = 0;
    while (chars.size() - start > length) {
        // The last space within reach ends the line; without one, the line ends at the limit.
        std::size_t end = start + length;
        std::size_t next = end;
        // The search begins one past the last character that fits, as a space there is dropped
        // anyway: at length 5, "hello world" gives "hello" and "world". A space at start itself is
        // not taken, since breaking there would yield an empty line.
        for (std::size_t i = start + length; i > start; --i) {
            if (chars[i] == " ") {
                end = i;
                next = i + 1;
                break;
            }
        }
        for (std::size_t i = start; i < end; ++i) {
            out += chars[i];
        }
        out += '\n';
        start = next;
    }
    for (std::size_t i = start; i < chars.size(); ++i) {
        out += chars[i];
    }
}

}  // namespace

std::string wrappedLines(std::string_view text, std::size_t length) {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos, and substr cuts the oversized count to what remains.
        appendWrapped(out, text.substr(start, end - start), length);
        if (end == std::string_view::npos) {
            break;
        }
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace ombrel
