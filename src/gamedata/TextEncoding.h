#pragma once
// How the bytes of the game data file become characters on screen.
//
// The data file is 8-bit text. The program keeps its texts as the file's bytes everywhere
// (the game table, the window model's captions and list items) and decodes them only where a
// text is shown to a person: a text whose bytes are valid UTF-8 is read as UTF-8, any other
// text as Windows-1252, the usual code page of such files. The window, the start-up message
// and the data-file errors all show texts through this one function.
//
// Each text of the file is decoded on its own: one text's encoding never decides another's. So
// a text joined from several of them (a game list item) is built from their decoded forms, and
// being UTF-8 already, it is shown as it stands.

#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// The text as UTF-8, decoded by the rule above.
std::string displayText(std::string_view bytes);

// Appends displayText(bytes) to `out`.
void appendDisplayText(std::string& out, std::string_view bytes);

// Whether the bytes are valid UTF-8, which displayText leaves as they are.
bool isValidUtf8(std::string_view bytes);

// The characters of a text as displayText reads them: the UTF-8 characters of a valid UTF-8
// text, else each byte a Windows-1252 character. How many there are, and the last `count` of
// them (the whole text when it has fewer), in UTF-8: decoded by the whole text's encoding, for
// the bytes kept on their own can read otherwise ("\xC9\xC3\xA9" ends in "\xC3\xA9", which
// alone is UTF-8).
std::size_t shownCharacterCount(std::string_view bytes);
std::string lastShownCharacters(std::string_view bytes, std::size_t count);

// The text decoded as displayText does, for a message on a terminal or in a message box: its
// control characters (codes 0 to 31, 127 and 128 to 159) escaped as "\x1b", and cut after
// `maxCharacters` characters, an escape counting as one, with "..." marking the cut.
std::string messageText(std::string_view bytes, std::size_t maxCharacters = std::string_view::npos);

// Appends the UTF-8 form of the character `code`.
void appendUtf8(std::string& out, char32_t code);

// The characters of a text: UTF-8 sequences decoded, any other byte taken as its own code.
std::vector<char32_t> decodeCharacters(std::string_view bytes);

}  // namespace ombrel
