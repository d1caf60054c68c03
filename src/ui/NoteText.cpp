/*
 * Turns the texts, indexes and characters it is handed into the sentences the window shows as
 * notes. Nothing is kept between calls, so their order does not matter. Small helpers name or
 * quote a character, cut a typed text and join places into a list, and the public functions build
 * on them. numberFlaw can answer with nothing, when its text has the number form; the other public
 * functions return a sentence whatever they get, so the caller must know that one is due.
 */
#include "ui/NoteText.h"

#include <array>
#include <cstdio>
#include <vector>

#include "calendar/TurnCalendar.h"
#include "gamedata/TextEncoding.h"

namespace ombrel {

namespace {

// A quoted text is cut to this many characters, so that no note grows without bound.
constexpr std::size_t kQuotedCharacters = 40;

// %04X pads to four digits, so a space gives U+0020, and longer codes keep all of theirs. Eight
// hex digits with the prefix and the final zero need 11 bytes, which fit.
std::string codePoint(char32_t character) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(character));
    return buffer.data();
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The character as words say it; invisible ones by their name.
std::string characterName(char32_t c) {
    struct Named {
        char32_t character;
        std::string_view name;
    };
    // Searched before the tests below, so that a tab is called a tab and not just a control
    // character. The words for comma, point and minus fit a number that broke there: numberFlaw
    // asks about a point only after an earlier one.
    constexpr std::array<Named, 16> kNamed{{
        {U' ', "a space"},
        {U'\t', "a tab"},
        {U'\n', "a line feed"},
        {U'\r', "a carriage return"},
        {U'\u00A0', "a no-break space"},
        {U'\u00AD', "a soft hyphen"},
        {U'\u200B', "a zero-width space"},
        {U'\u200C', "a zero-width non-joiner"},
        {U'\u200D', "a zero-width joiner"},
        {U'\u200E', "a left-to-right mark"},
        {U'\u200F', "a right-to-left mark"},
        {U'\u2060', "a word joiner"},
        {U'\uFEFF', "a zero-width no-break space"},
        {U',', "a comma"},
        {U'.', "a second point"},
        {U'-', "a minus sign not at the start"},
    }};
    for (const Named& named : kNamed) {
        if (named.character == c) {
            return std::string(named.name);
        }
    }
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000) {
        return "a space of another width";
    }
    if (isControl(c)) {
        return "a control character";
    }
    // A result that starts with a quote mark shows the character itself, any other is a name;
    // callers test the first character to decide whether to add the code.
    std::string quoted = "\"";
    appendUtf8(quoted, c);
    return quoted + "\"";
}

// The character as a note quotes it, or names it when it shows nothing of itself.
std::string shownCharacter(char32_t c) {
    // Taken before characterName, whose words for these three speak of a place in a number: a
    // single refused key is no "second point".
    if (c == U',' || c == U'.' || c == U'-') {
        return "\"" + std::string(1, static_cast<char>(c)) + "\"";
    }
    std::string name = characterName(c);
    if (name.front() != '"') {
        name += " (" + codePoint(c) + ")";
    }
    return name;
}

std::string quoted(std::string_view text) {
    return "\"" + messageText(text, kQuotedCharacters) + "\"";
}

// "6", "6 and 7", "6, 7 and 11": the reading places of boxes.
std::string listOfPlaces(std::span<const int> boxes) {
    std::string list;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i > 0) {
            list += i + 1 == boxes.size() ? " and " : ", ";
        }
        list += std::to_string(boxes[i] + 1);
    }
    return list;
}

}  // namespace

std::optional<std::string> numberFlaw(std::string_view text) {
    const std::vector<char32_t> characters = decodeCharacters(text);
    bool point = false;
    bool digit = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c >= U'0' && c <= U'9') {
            digit = true;
            continue;
        }
        // A minus passes at index 0 alone and a point once, so "-.5" has the number form, while
        // "1.2.3" stops at character 4 of 5. Places count decoded characters, not bytes.
        if ((c == U'-' && i == 0) || (c == U'.' && !point)) {
            point = point || c == U'.';
            continue;
        }
        std::string name = characterName(c);
        if (name.front() != '"') {
            name += " (" + codePoint(c) + ")";
        }
        return "character " + std::to_string(i + 1) + " of " + std::to_string(characters.size()) +
               " is " + name;
    }
    // No character was wrong, yet "-" or "." is still no number.
    if (!digit) {
        return characters.empty() ? std::string("it is empty") : std::string("it holds no digit");
    }
    return std::nullopt;
}

std::string notADateNote(std::string_view typed, std::span<const std::string> turnDates,
                         int16_t keptTurn) {
    std::string note = quoted(typed) + " is not a date of the calendar";
    if (!turnDates.empty()) {
        note += " (" + turnDates.front() + " to " + turnDates.back() +
                ": a year, a space, then BC or AD)";
        if (const std::optional<int32_t> year = signedYearOfLooseDate(typed)) {
            // The cast turns a negative turn into a huge index, so the single test below keeps out
            // both ends.
            const auto nearest = static_cast<std::size_t>(nearestTurnOfSignedYear(*year));
            if (nearest < turnDates.size()) {
                note += "; the nearest is " + turnDates[nearest];
            }
        }
    }
    // -1 fails the first test and an index past the dates the second; both get the words for a
    // list without a date.
    if (keptTurn >= 0 && static_cast<std::size_t>(keptTurn) < turnDates.size()) {
        note += ", and the list keeps " + turnDates[static_cast<std::size_t>(keptTurn)];
    } else {
        note += ", and the list stays without a date";
    }
    return note;
}

// Needs at least one condition. One gives singular words throughout, as in "the A finish date is
// the current turn"; more give "the A, B and C finish dates are".
std::string finishDatesNote(std::span<const std::string_view> conditions, bool movedUp,
                            std::string_view currentDate) {
    std::string names;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (i > 0) {
            names += i + 1 == conditions.size() ? " and " : ", ";
        }
        names += conditions[i];
    }
    const bool one = conditions.size() == 1;
    const std::string dates = "the " + names + (one ? " finish date " : " finish dates ");
    const std::string date(currentDate);
    if (movedUp) {
        return dates + "lay before the current turn and " + (one ? "was" : "were") +
               " moved up to it, " + date;
    }
    return dates + (one ? "is" : "are") + " the current turn, " + date +
           ", so no growth is projected to " + (one ? "it" : "them");
}

std::string refusedCharacterNote(std::string_view box, bool takesPoint, char32_t character) {
    const std::string takes =
        std::string(box) + (takesPoint ? " takes digits and a point only" : " takes digits only");
    // The codes that Ctrl and a letter type, as the filter sees them; backspace, tab, line feed
    // and carriage return pass it.
    if (character >= 1 && character <= 26) {
        // Ctrl and a letter types the letter's place in the alphabet: 22 gives 'A' + 21, which is
        // V.
        const std::string keys = "Ctrl+" + std::string(1, static_cast<char>('A' + character - 1));
        struct Shortcut {
            char32_t code;
            std::string_view does, name, otherKeys;
        };
        constexpr std::array<Shortcut, 3> kEditing{{
            {3, "copy", "Copy", "Ctrl+Insert"},
            {22, "paste", "Paste", "Shift+Insert"},
            {24, "cut", "Cut", "Shift+Delete"},
        }};
        // Code 22 ends as "so Ctrl+V does not paste here: paste with the context menu's Paste or
        // with Shift+Insert"; a code not in the table falls through to the plain refusal.
        for (const Shortcut& shortcut : kEditing) {
            if (shortcut.code == character) {
                return takes + ", so " + keys + " does not " + std::string(shortcut.does) +
                       " here: " + std::string(shortcut.does) + " with the context menu's " +
                       std::string(shortcut.name) + " or with " + std::string(shortcut.otherKeys);
            }
        }
        return takes + ": " + keys + " is not taken";
    }
    return takes + ": " + shownCharacter(character) + " is not taken";
}

std::string noScoreNote() {
    return "type the current score first: Calculate starts from it";
}

std::string wheelPassedOnNote() {
    return "the wheel picks in a list only while the list has the focus: click it or Tab to it "
           "first";
}

// Both arguments count from 0 and the text from 1: boxes 6 and 7 with firstEmpty 4 give "scores 7
// and 8 were not used" and a stop at box 5.
std::string unusedHistoryNote(std::span<const int> unusedBoxes, int firstEmpty) {
    const bool one = unusedBoxes.size() == 1;
    return std::string(one ? "score " : "scores ") + listOfPlaces(unusedBoxes) +
           (one ? " was" : " were") +
           " not used: the history is read down each column from box 1, and the reading stops "
           "at the first empty box, " +
           std::to_string(firstEmpty + 1);
}

}  // namespace ombrel
