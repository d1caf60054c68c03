/*
 * Turns actions into lines of text and back, and draws random actions from a seeded engine. Kinds,
 * windows and buttons go through tables that both directions share, while modifiers and escaped
 * text have a writer and a reader that must be changed together. A line is cut at spaces, so the
 * writer escapes spaces inside an action's text, and the reader returns nothing when a field it
 * needs does not parse. The generator picks a kind by percentage, then that kind's fields, then a
 * position. Each draw advances the same engine, so adding, removing or reordering draws changes
 * what a seed produces.
 */
#include "monkey/MonkeyAction.h"

#include "ui/Layout.h"

#include <QKeySequence>
#include <QString>
#include <array>
#include <charconv>
#include <span>
#include <sstream>
#include <tuple>
#include <utility>

namespace ombrel::monkey {

namespace {

// A kind missing from this table would be written as "?" and refused by fromText(), so a new
// ActionKind needs an entry here and a larger array size, besides its cases in both switches.
constexpr std::array<std::pair<ActionKind, std::string_view>, 12> kKinds{{
    {ActionKind::Key, "key"},
    {ActionKind::Type, "type"},
    {ActionKind::Paste, "paste"},
    {ActionKind::Click, "click"},
    {ActionKind::DoubleClick, "doubleclick"},
    {ActionKind::Wheel, "wheel"},
    {ActionKind::Drag, "drag"},
    {ActionKind::Resize, "resize"},
    {ActionKind::Scale, "scale"},
    {ActionKind::Open, "open"},
    {ActionKind::Close, "close"},
    {ActionKind::Activate, "activate"},
}};

constexpr std::array<std::pair<Target, std::string_view>, 4> kTargets{{
    {Target::Main, "main"},
    {Target::Plan, "plan"},
    {Target::Help, "help"},
    {Target::Note, "note"},
}};

constexpr std::array<std::pair<Qt::MouseButton, std::string_view>, 3> kButtons{{
    {Qt::LeftButton, "left"},
    {Qt::RightButton, "right"},
    {Qt::MiddleButton, "middle"},
}};

template <typename Value, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Value, std::string_view>, N>& names,
                        Value value) {
    for (const auto& [known, name] : names) {
        if (known == value) {
            return name;
        }
    }
    // No table holds "?", so valueOf() refuses a line written with it instead of reading it as
    // some other value.
    return "?";
}

// The match is exact, case included: "Key" is not "key".
template <typename Value, std::size_t N>
std::optional<Value> valueOf(const std::array<std::pair<Value, std::string_view>, N>& names,
                             std::string_view name) {
    for (const auto& [known, text] : names) {
        if (text == name) {
            return known;
        }
    }
    return std::nullopt;
}

// PortableText does not depend on the user's language, so a line written on one system reads on
// another. A name must hold no space, since a key line has to split into exactly four words.
std::string keyName(int key) {
    return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
}

std::optional<int> keyOf(std::string_view name) {
    const QKeySequence sequence = QKeySequence::fromString(
        QString::fromUtf8(name.data(), qsizetype(name.size())), QKeySequence::PortableText);
    // Text that Qt cannot read as a key gives Key_unknown rather than an empty sequence, so both
    // are tested.
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) {
        return std::nullopt;
    }
    // Only the key itself is taken; modifiers have a word of their own in the line and are read by
    // modifiersOf().
    return sequence[0].key();
}

// Where a control of the main window stands, in thousandths of the window's width and height.
std::pair<int, int> middleOf(const ControlSpec& design) {
    int left = design.rect.left + design.rect.width / 2;
    int top = design.rect.top + design.rect.height / 2;
    // A control inside a container is placed relative to it, so the container's corner is added.
    // One level is added, so the container's own rect has to be relative to the window.
    if (!design.container.empty()) {
        const ControlSpec& frame = controlSpec(design.container);
        left += frame.rect.left;
        top += frame.rect.top;
    }
    // Multiplying before dividing keeps the fraction in whole numbers: 160 in a window 640 wide
    // gives 160000 / 640 = 250, where 160 / 640 first would give 0.
    return {left * 1000 / windowSpec().clientWidth, top * 1000 / windowSpec().clientHeight};
}

// The names come in the order of this list, however the flags were combined: Shift with Ctrl gives
// "ctrl+shift". A modifier outside the list is not written.
std::string modifierNames(Qt::KeyboardModifiers modifiers) {
    std::string names;
    for (const auto& [modifier, name] :
         {std::pair{Qt::ControlModifier, "ctrl"}, std::pair{Qt::ShiftModifier, "shift"},
          std::pair{Qt::AltModifier, "alt"}, std::pair{Qt::KeypadModifier, "keypad"}}) {
        if (modifiers & modifier) {
            names += names.empty() ? name : std::string("+") + name;
        }
    }
    // The dash holds the word's place, so that key and paste lines keep their four words when no
    // modifier is held.
    return names.empty() ? "-" : names;
}

// Names may come in any order, and a repeated one changes nothing because the flags are or-ed. An
// unknown name refuses the whole word.
std::optional<Qt::KeyboardModifiers> modifiersOf(std::string_view names) {
    Qt::KeyboardModifiers modifiers;
    if (names == "-") {
        return modifiers;
    }
    while (!names.empty()) {
        const std::size_t plus = names.find('+');
        // Without a plus, find() gives npos and substr() takes all that is left, which is the last
        // name.
        const std::string_view name = names.substr(0, plus);
        if (name == "ctrl") {
            modifiers |= Qt::ControlModifier;
        } else if (name == "shift") {
            modifiers |= Qt::ShiftModifier;
        } else if (name == "alt") {
            modifiers |= Qt::AltModifier;
        } else if (name == "keypad") {
            modifiers |= Qt::KeypadModifier;
        } else {
            return std::nullopt;
        }
        // The npos case needs its own branch: npos + 1 wraps to 0, so substr() would return the
        // same names and the loop would not end.
        names = plus == std::string_view::npos ? std::string_view() : names.substr(plus + 1);
    }
    return modifiers;
}

// A text as one word: "\\" for a backslash, "\\s" a space, "\\xHH" a byte below 0x21.
std::string escaped(std::string_view text) {
    std::string word;
    for (const char c : text) {
        // Plain char may be signed, which would make the bytes of a non-ASCII UTF-8 character
        // negative and so less than 0x21. As unsigned they pass through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            word += "\\\\";
        } else if (c == ' ') {
            word += "\\s";
        } else if (byte < 0x21) {
            constexpr char kHex[] = "0123456789abcdef";
            word += "\\x";
            // High half first, always two digits, as unescaped() expects: a newline, byte 10,
            // becomes "\x0a".
            word += kHex[byte >> 4];
            word += kHex[byte & 15];
        } else {
            word += c;
        }
    }
    // An empty text would leave no word at all, and fromText() would refuse the line for having
    // too few; "\e" stands for it.
    return word.empty() ? "\\e" : word;
}

// Undoes escaped(). A backslash at the end of the word or before an unknown letter gives nothing,
// while "\e" is accepted and adds no character.
std::optional<std::string> unescaped(std::string_view word) {
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '\\') {
            text += word[i];
            continue;
        }
        if (i + 1 >= word.size()) {
            return std::nullopt;
        }
        const char next = word[++i];
        if (next == '\\') {
            text += '\\';
        } else if (next == 's') {
            text += ' ';
        } else if (next == 'e') {
        } else if (next == 'x' && i + 2 < word.size()) {
            // Here i stands on the x, and the bound just tested ensures that the digits at i + 1
            // and i + 2 lie inside the word.
            int byte = 0;
            if (std::from_chars(word.data() + i + 1, word.data() + i + 3, byte, 16).ec !=
                std::errc()) {
                return std::nullopt;
            }
            text += static_cast<char>(byte);
            // Moves to the second digit; the loop's own ++i then steps past it.
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// The words are views into the line, so its characters must outlive them. Runs of spaces count as
// one separator; a tab or carriage return does not separate and stays in its word.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        // The last word has no space after it: find() gives npos, and min() turns that into the
        // line's end.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        // After trailing spaces both positions are at the line's end, and this test keeps an empty
        // word out.
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

std::optional<int> numberOf(std::string_view word) {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be a number: from_chars() stops at the letter in "12a" without an error,
    // so the end is compared too. A value too large for an int is refused through the error.
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return number;
}

// The keys a user presses: the program's own (Enter, Esc, F1, F2), moving between and inside
// controls, the plan's zoom keys, editing keys, and a few that do nothing.
constexpr std::array<int, 30> kKeys{
    Qt::Key_Tab,    Qt::Key_Tab,   Qt::Key_Backtab,   Qt::Key_Return,   Qt::Key_Enter,
    Qt::Key_Escape, Qt::Key_F1,    Qt::Key_F2,        Qt::Key_Left,     Qt::Key_Right,
    Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_Home,
    Qt::Key_End,    Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete,   Qt::Key_Plus,
    Qt::Key_Minus,  Qt::Key_0,     Qt::Key_5,         Qt::Key_A,        Qt::Key_C,
    Qt::Key_H,      Qt::Key_T,     Qt::Key_S,         Qt::Key_F4,       Qt::Key_Menu,
};

// What typing runs are made of: digits mostly, then points, signs, letters and spaces.
constexpr std::string_view kTyped = "0123456789012345678901234.,.-+eaZ x";
// Pastes bring what single typed characters seldom form: a negative, a fraction, surrounding
// spaces, digits mixed with words or markup, and numbers too large for 32 bits, 2147483648 being
// one past the largest signed value.
constexpr std::array<std::string_view, 10> kPastes{
    "1200", "-5",      "0.02",  "99999999999", "12a",
    " 7 ",  "1850 AD", "3.1.4", "2147483648",  "<b>x</b>"};

}  // namespace

// The order of fields here is the order fromText() reads by position, so the two switches change
// together. Fields a kind does not use are not written and come back as their defaults.
std::string toText(const Action& a) {
    std::ostringstream line;
    line << nameOf(kKinds, a.kind) << ' ' << nameOf(kTargets, a.target);
    switch (a.kind) {
        case ActionKind::Key:
            line << ' ' << keyName(a.key) << ' ' << modifierNames(a.modifiers);
            break;
        case ActionKind::Type:
            line << ' ' << escaped(a.text);
            break;
        case ActionKind::Paste:
            line << ' ' << escaped(a.text) << ' ' << modifierNames(a.modifiers);
            break;
        case ActionKind::Click:
            line << ' ' << a.x << ' ' << a.y << ' ' << nameOf(kButtons, a.button);
            break;
        case ActionKind::DoubleClick:
        case ActionKind::Resize:
            line << ' ' << a.x << ' ' << a.y;
            break;
        case ActionKind::Wheel:
            line << ' ' << a.x << ' ' << a.y << ' ' << a.delta;
            break;
        case ActionKind::Drag:
            line << ' ' << a.x << ' ' << a.y << ' ' << a.x2 << ' ' << a.y2;
            break;
        case ActionKind::Scale:
            // The stream writes at most six significant digits by default, enough for the
            // generator's 1, 1.5 and 2; a longer fraction would be rounded.
            line << ' ' << a.scale;
            break;
        case ActionKind::Open:
        case ActionKind::Close:
        case ActionKind::Activate:
            break;
    }
    return line.str();
}

std::optional<Action> fromText(std::string_view line) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.size() < 2) {
        return std::nullopt;
    }
    const auto kind = valueOf(kKinds, words[0]);
    const auto target = valueOf(kTargets, words[1]);
    if (!kind || !target) {
        return std::nullopt;
    }
    Action a;
    a.kind = *kind;
    a.target = *target;
    // Reads consecutive words into the given fields, starting at word `from`. A failure may leave
    // some fields already set, so callers must drop the action then, as those below do.
    const auto numbers = [&](std::size_t from, std::initializer_list<int*> into) {
        if (words.size() < from + into.size()) {
            return false;
        }
        std::size_t i = from;
        for (int* field : into) {
            const auto number = numberOf(words[i++]);
            if (!number) {
                return false;
            }
            *field = *number;
        }
        return true;
    };
    switch (a.kind) {
        case ActionKind::Key: {
            // The count is tested before words[2] and words[3] are touched, since indexing past
            // the vector's end is undefined.
            const auto key = words.size() == 4 ? keyOf(words[2]) : std::nullopt;
            const auto modifiers = words.size() == 4 ? modifiersOf(words[3]) : std::nullopt;
            if (!key || !modifiers) {
                return std::nullopt;
            }
            a.key = *key;
            a.modifiers = *modifiers;
            return a;
        }
        case ActionKind::Type:
        case ActionKind::Paste: {
            const auto text = words.size() >= 3 ? unescaped(words[2]) : std::nullopt;
            if (!text) {
                return std::nullopt;
            }
            a.text = *text;
            if (a.kind == ActionKind::Paste) {
                const auto modifiers = words.size() == 4 ? modifiersOf(words[3]) : std::nullopt;
                if (!modifiers) {
                    return std::nullopt;
                }
                a.modifiers = *modifiers;
            }
            return a;
        }
        case ActionKind::Click: {
            const auto button = words.size() == 5 ? valueOf(kButtons, words[4]) : std::nullopt;
            if (!button || !numbers(2, {&a.x, &a.y})) {
                return std::nullopt;
            }
            a.button = *button;
            return a;
        }
        case ActionKind::DoubleClick:
        case ActionKind::Resize:
            return numbers(2, {&a.x, &a.y}) ? std::optional(a) : std::nullopt;
        case ActionKind::Wheel:
            return numbers(2, {&a.x, &a.y, &a.delta}) ? std::optional(a) : std::nullopt;
        case ActionKind::Drag:
            return numbers(2, {&a.x, &a.y, &a.x2, &a.y2}) ? std::optional(a) : std::nullopt;
        case ActionKind::Scale: {
            if (words.size() != 3) {
                return std::nullopt;
            }
            // from_chars() takes a point as the decimal sign whatever the locale, and as in
            // numberOf() the whole word has to be used up.
            const auto [end, error] =
                std::from_chars(words[2].data(), words[2].data() + words[2].size(), a.scale);
            if (error != std::errc() || end != words[2].data() + words[2].size()) {
                return std::nullopt;
            }
            return a;
        }
        case ActionKind::Open:
        case ActionKind::Close:
        case ActionKind::Activate:
            return a;
    }
    // Each kind returns from its case above, and valueOf() yields only kinds from the table, so no
    // parsed line gets here.
    return std::nullopt;
}

std::string toText(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& action : actions) {
        // One line per action holds even for a text with a newline in it, because escaped() writes
        // that as "\x0a".
        text += toText(action) + "\n";
    }
    return text;
}

// A line that fromText() refuses is skipped without a word, so the result can hold fewer actions
// than the text has lines.
std::vector<Action> fromLines(std::string_view text) {
    std::vector<Action> actions;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The rest is cut off before the line is looked at, so the `continue` for blank lines and
        // comments still moves on. A last line without a newline is read too.
        text = end < text.size() ? text.substr(end + 1) : std::string_view();
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (const auto action = fromText(line)) {
            actions.push_back(*action);
        }
    }
    return actions;
}

// Both ends are included, and low must not exceed high. Callers that index a table pass its size
// less one, so the table must not be empty.
int ActionGenerator::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

Target ActionGenerator::anyWindow() {
    const int which = between(0, 9);
    // Of the ten values, five give the main window, three the plan and two the help. The note is
    // not among them; next() picks it for clicks alone.
    return which < 5 ? Target::Main : which < 8 ? Target::Plan : Target::Help;
}

Action ActionGenerator::next() {
    Action a;
    const int kind = between(0, 99);
    // The bounds are running totals out of 100: 38 key, 58 - 38 = 20 typing, 62 - 58 = 4 paste, 18
    // click, and so on. Changing one share means moving the bounds after it.
    if (kind < 38) {
        a.kind = ActionKind::Key;
        // Each entry is equally likely, so Tab, listed twice, comes twice as often as another key.
        a.key = kKeys[static_cast<std::size_t>(between(0, int(kKeys.size()) - 1))];
        const int modifiers = between(0, 9);
        // Six in ten keys come bare; Shift, Ctrl, Alt and Ctrl with Shift get one in ten each.
        a.modifiers = modifiers < 6    ? Qt::KeyboardModifiers()
                      : modifiers == 6 ? Qt::KeyboardModifiers(Qt::ShiftModifier)
                      : modifiers == 7 ? Qt::KeyboardModifiers(Qt::ControlModifier)
                      : modifiers == 8 ? Qt::KeyboardModifiers(Qt::AltModifier)
                                       : Qt::ControlModifier | Qt::ShiftModifier;
        // Esc in the main window ends the program: now and then, not at every other action.
        if (a.key == Qt::Key_Escape && between(0, 3) > 0) {
            // Three in four Esc draws become Tab: one entry of 30 leaves Esc about 1 key action in
            // 120. The target plays no part, so this thins out Esc for the other windows too.
            a.key = Qt::Key_Tab;
        }
    } else if (kind < 58) {
        a.kind = ActionKind::Type;
        const int length = between(1, 8);
        for (int i = 0; i < length; ++i) {
            // Repeats in kTyped act as weights: 25 of its 35 characters are digits, so about five
            // typed characters in seven are.
            a.text += kTyped[static_cast<std::size_t>(between(0, int(kTyped.size()) - 1))];
        }
    } else if (kind < 62) {
        a.kind = ActionKind::Paste;
        a.text = kPastes[static_cast<std::size_t>(between(0, int(kPastes.size()) - 1))];
        a.modifiers = between(0, 3) == 0 ? Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         : Qt::KeyboardModifiers(Qt::ControlModifier);
    } else if (kind < 80) {
        a.kind = ActionKind::Click;
        a.target = between(0, 9) == 0 ? Target::Note : anyWindow();
        const int button = between(0, 19);
        // Out of 20: 17 left, 2 right, 1 middle.
        a.button = button < 17 ? Qt::LeftButton : button < 19 ? Qt::RightButton : Qt::MiddleButton;
    } else if (kind < 83) {
        a.kind = ActionKind::DoubleClick;
        a.target = anyWindow();
    } else if (kind < 88) {
        a.kind = ActionKind::Wheel;
        a.target = anyWindow();
        // In eighths of a degree, 120 is 15 degrees, the usual single notch of a wheel, one way or
        // the other.
        a.delta = between(0, 1) == 0 ? 120 : -120;
    } else if (kind < 91) {
        a.kind = ActionKind::Drag;
        a.target = anyWindow();
        // Only the end of the drag is drawn here; its start comes from the switch below, as for
        // clicks.
        a.x2 = between(0, 999);
        a.y2 = between(0, 999);
    } else if (kind < 94) {
        a.kind = ActionKind::Resize;
        a.target = anyWindow();
    } else if (kind < 95) {
        a.kind = ActionKind::Scale;
        const double scales[] = {1.0, 1.5, 2.0};
        a.scale = scales[between(0, 2)];
    } else if (kind < 97) {
        a.kind = ActionKind::Open;
        // Opening and closing choose between the plan and the help, so the generator does not
        // close the main window this way.
        a.target = between(0, 1) == 0 ? Target::Plan : Target::Help;
    } else if (kind < 98) {
        a.kind = ActionKind::Close;
        a.target = between(0, 1) == 0 ? Target::Plan : Target::Help;
    } else {
        a.kind = ActionKind::Activate;
        a.target = anyWindow();
    }
    // Kinds that need a position get it here, once the target is known; the others keep x and y at
    // 0. For a resize the pair is a size, so it is not aimed at a control.
    switch (a.kind) {
        case ActionKind::Click:
        case ActionKind::DoubleClick:
        case ActionKind::Wheel:
        case ActionKind::Drag:
        case ActionKind::Resize:
            // In the main window, most clicks aim at a control a user works with; anywhere else,
            // anywhere.
            if (a.target == Target::Main && a.kind != ActionKind::Resize && between(0, 9) < 7) {
                // Built on first use and kept for later calls. It holds pointers into what
                // windowLayout() returns, so those specs must stay in place for as long as the
                // program generates actions.
                static const std::vector<const ControlSpec*> controls = [] {
                    std::vector<const ControlSpec*> worked;
                    for (const ControlSpec& design : windowLayout()) {
                        if (design.kind != ControlKind::Label &&
                            design.kind != ControlKind::Frame) {
                            worked.push_back(&design);
                        }
                    }
                    return worked;
                }();
                std::tie(a.x, a.y) = middleOf(
                    *controls[static_cast<std::size_t>(between(0, int(controls.size()) - 1))]);
            } else {
                // Stops at 999 because 1000 thousandths would be the far edge itself.
                a.x = between(0, 999);
                a.y = between(0, 999);
            }
            break;
        default:
            break;
    }
    // toText() writes x2 and y2 for a drag alone, so they must be 0 elsewhere for an action to
    // equal the one read back from its line.
    if (a.kind != ActionKind::Drag) {
        a.x2 = a.y2 = 0;
    }
    return a;
}

}  // namespace ombrel::monkey
