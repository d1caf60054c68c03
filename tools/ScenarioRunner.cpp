/*
 * Reads a scenario script line by line, checks each command's names and arguments, mostly against
 * the window's design, and hands what passes to a ScenarioDriver. The checks have to come first,
 * because a driver may use a name without testing it. Whatever cannot be carried out is thrown as
 * a ScriptError, which run turns into a message with the line number and an error status. A failed
 * expect only sets a flag, and the script goes on. The dump and the expects share one escaped form
 * of a value, which a script can write as well.
 */
#include "ScenarioRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessDriver.h"
#include "gamedata/TextEncoding.h"
#include "ui/AccessibleText.h"
#include "ui/Layout.h"

namespace ombrel {

namespace {

// A line that the runner cannot carry out; ends the run with status 2.
struct ScriptError {
    // Holds no line number; run puts that in front when it catches the error.
    std::string what;
};

std::string historyBoxName(std::size_t i) {
    // The index counts from 0, so the first box is "txtTurnScore(0)".
    return "txtTurnScore(" + std::to_string(i) + ")";
}

// The names of the dump, in their order.
std::vector<std::string> dumpNames() {
    // This order is the dump's format, so moving or adding a name changes the output of each
    // script that dumps. The names go to the driver without passing hasValue, so each must be one
    // that its value method knows.
    std::vector<std::string> names{
        "CurGame",
        "CurYear",
        "beeps",
        "ddGame",
        "ddTurn",
        "ddConquest",
        "dd20K",
        "dd100K",
        "ddDiplomatic",
        "ddDomination",
        "ddSpace",
        "ddConquestFinish",
        "dd20KFinish",
        "dd100KFinish",
        "ddDiplomaticFinish",
        "ddDominationFinish",
        "ddSpaceFinish",
        "lblConquest",
        "lbl20K",
        "lbl100K",
        "lblDiplomatic",
        "lblDomination",
        "lblSpace",
        "lblMaxScore",
        "txtMaxScore",
        "txtScore",
        "optBase",
        "optFinal",
    };
    for (std::size_t i = 0; i < kHistoryBoxes; ++i) {
        names.push_back(historyBoxName(i));
    }
    for (const char* name : {"txtOvrGrowth", "lblBaseScore", "lblGrowth", "lblConquestScore",
                             "lbl20KScore", "lbl100KScore", "lblDiplomaticScore",
                             "lblDominationScore", "lblSpaceScore", "lblHistographScore"}) {
        names.emplace_back(name);
    }
    return names;
}

// Splits "word rest": the word up to the first space, and what follows that one space.
std::pair<std::string_view, std::optional<std::string_view>> splitWord(std::string_view line) {
    // Only one space is taken: with two spaces before the 5 in a type command, the text is " 5".
    // The results are views into the line, which must outlive them.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return {line, std::nullopt};
    }
    return {line.substr(0, space), line.substr(space + 1)};
}

// The characters of a typed text: UTF-8 decoded, with the escapes \b, \xHH and \\.
std::vector<char32_t> typedCharacters(std::string_view text) {
    std::vector<char32_t> codes;
    // Each branch moves i past what it used: two bytes for "\\" or "\b", four for "\xHH",
    // otherwise up to the next backslash. "1\x412" gives '1' and leaves i at 1, then 0x41 with i
    // at 5, then '2'.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            const std::string_view rest = text.substr(i + 1);
            if (rest.starts_with('\\')) {
                codes.push_back('\\');
                i += 2;
            } else if (rest.starts_with('b')) {
                codes.push_back(8);
                i += 2;
            } else if (rest.size() >= 3 && rest[0] == 'x' &&
                       std::isxdigit(static_cast<unsigned char>(rest[1])) &&
                       std::isxdigit(static_cast<unsigned char>(rest[2]))) {
                // Exactly two digits make one character from 0 to 255, a code point and not a
                // UTF-8 byte: "\xe9" is U+00E9, which takes two bytes once encoded. A text that
                // ends in "\x4" is too short for this branch and is refused below.
                codes.push_back(
                    static_cast<char32_t>(std::stoi(std::string(rest.substr(1, 2)), nullptr, 16)));
                i += 4;
            } else {
                throw ScriptError{"unknown escape in \"" + std::string(text) +
                                  "\" (use \\b, \\xHH or \\\\)"};
            }
            continue;
        }
        // Up to the next escape, the characters as the text's UTF-8 gives them.
        const std::size_t escape = std::min(text.find('\\', i), text.size());
        // Decoding the whole stretch at once keeps multibyte characters together. In UTF-8 no byte
        // of such a character equals a backslash, so the search above cannot cut one in half.
        for (char32_t character : decodeCharacters(text.substr(i, escape - i))) {
            codes.push_back(character);
        }
        i = escape;
    }
    return codes;
}

// The control of the window's design named `name`, or nullptr.
const ControlSpec* designOf(std::string_view name) {
    // Names must match exactly, case included. The nullptr of a miss has to be tested before the
    // kind is read.
    for (const ControlSpec& design : windowLayout()) {
        if (design.name == name) {
            return &design;
        }
    }
    return nullptr;
}

// Both kinds can be picked from, but only the editable one takes an edit, which requireList tests
// separately.
bool isList(ControlKind kind) {
    return kind == ControlKind::DropDownList || kind == ControlKind::EditableDropDownList;
}

// Characters that no key types into an edit field (Qt's, for one, drops them).
bool isControlCharacter(char32_t character) {
    // Tab and line feed count, while the space and U+00A0 do not. Nothing above 0x9F passes, so
    // two hex digits are enough for escapedValue.
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

// Turns characters read with typedCharacters back into text, for the commands that need a string
// and not single keys.
std::string utf8(const std::vector<char32_t>& characters) {
    std::string text;
    for (const char32_t character : characters) {
        appendUtf8(text, character);
    }
    return text;
}

// A value as the dump prints it and an expect names it: one line, and read back the way a typed
// text is. A control character becomes "\xHH" and a backslash "\\", so a value that holds the
// four characters "\x0a" is told from one that holds a line feed.
std::string escapedValue(std::string_view value) {
    std::string escaped;
    for (const char32_t character : decodeCharacters(value)) {
        if (character == '\\') {
            escaped += "\\\\";
        } else if (isControlCharacter(character)) {
            constexpr char kHex[] = "0123456789abcdef";
            escaped += "\\x";
            // The high four bits give the first digit and the low four the second, so a line feed,
            // 0x0A, becomes "\x0a".
            escaped += kHex[character >> 4];
            escaped += kHex[character & 0xF];
        } else {
            appendUtf8(escaped, character);
        }
    }
    return escaped;
}

// Holds references only, so the driver and both streams must outlive it. The failure flag is not
// reset between runs, so an object serves for one script.
class ScenarioRunner {
  public:
    ScenarioRunner(ScenarioDriver& driver, std::ostream& out, std::ostream& err)
        : driver_(driver), out_(out), err_(err) {}

    int run(std::istream& script) {
        if (auto failed = driver_.start()) {
            err_ << *failed << '\n';
            return kScenarioError;
        }
        std::string line;
        int lineNumber = 0;
        // The driver is asked before the next line is read, so lines after the one that ends the
        // program are neither run nor checked.
        while (!driver_.ended() && std::getline(script, line)) {
            // Counted before blank lines and comments are skipped, so that messages give the
            // line's place in the script.
            ++lineNumber;
            // getline stops at the line feed and leaves the carriage return of a CRLF ending,
            // which would otherwise become part of the last argument.
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            // A comment needs its # in the first column. A line such as " # x" is not skipped: its
            // first word is empty, and it fails as an unknown command.
            if (line.find_first_not_of(" \t") == std::string::npos || line.starts_with('#')) {
                continue;
            }
            try {
                runLine(line, lineNumber);
            } catch (const ScriptError& error) {
                err_ << "line " << lineNumber << ": " << error.what << '\n';
                // This status outranks an earlier failed expect, which then shows only in the
                // error output.
                return kScenarioError;
            } catch (const std::exception& failure) {
                // The driver could not act as the line says (the real window's driver).
                err_ << "line " << lineNumber << ": " << failure.what() << '\n';
                return kScenarioError;
            }
        }
        return expectFailed_ ? kScenarioExpectFailed : kScenarioPassed;
    }

  private:
    void runLine(std::string_view line, int lineNumber) {
        const auto [command, rest] = splitWord(line);
        if (command == "dump") {
            requireNoArgument(command, rest);
            for (const std::string& name : dumpNames()) {
                // Without the escaping, a tab or line feed in a value would break the form of one
                // line and two fields for each name.
                out_ << name << '\t' << escapedValue(driver_.value(name)) << '\n';
            }
            out_ << "end\n";
        } else if (command == "expect") {
            // The expected value may be left out and then means an empty one, so "expect note"
            // holds while no note shows.
            const auto [name, expected] = splitWord(requireArgument(command, rest));
            if (!hasValue(name)) {
                throw ScriptError{"expect: unknown name \"" + std::string(name) + "\""};
            }
            // Compared as the dump gives them, the expected value's escapes read as in `type`.
            const std::string wanted = escapedValue(utf8(typedCharacters(expected.value_or(""))));
            // Escaping both sides evens out how the script wrote a character: "\x0A" and "\x0a"
            // both match a line feed. The driver's value is not read for escapes first, as its
            // backslashes are real ones.
            const std::string actual = escapedValue(driver_.value(name));
            if (actual != wanted) {
                err_ << "line " << lineNumber << ": " << name << " expected \"" << wanted
                     << "\", actual \"" << actual << "\"\n";
                // Only recorded, so that later expects in the script are still checked and
                // reported.
                expectFailed_ = true;
            }
        } else if (command == "explain") {
            const std::string_view name = requireArgument(command, rest);
            if (designOf(name) == nullptr) {
                throw ScriptError{"explain: unknown control \"" + std::string(name) + "\""};
            }
            const ScenarioDriver::Explanation explanation = driver_.explain(name);
            std::string_view lines = explanation.toolTip;
            // Each line of the tooltip gets a line of its own. The last one has no line feed, so
            // the smaller of end + 1 and the size is removed: "a\nb" loses two characters, then
            // one, and the loop ends.
            while (!lines.empty()) {
                const std::size_t end = std::min(lines.find('\n'), lines.size());
                out_ << "tooltip\t" << lines.substr(0, end) << '\n';
                lines.remove_prefix(std::min(end + 1, lines.size()));
            }
            if (!explanation.placeholder.empty()) {
                out_ << "placeholder\t" << explanation.placeholder << '\n';
            }
            out_ << "end\n";
        } else if (command == "plan") {
            const std::string_view name = requireArgument(command, rest);
            // Being in the victory table is not enough: a label from any column but the estimated
            // score is refused too.
            const auto cell = victoryTableCell(name);
            if (!cell || cell->column != VictoryColumn::EstimatedScore) {
                throw ScriptError{"plan: unknown result label \"" + std::string(name) + "\""};
            }
            printPlan(driver_.plan(name));
        } else if (command == "pick") {
            const auto [name, index] = splitWord(requireArgument(command, rest));
            requireList(name, command, false);
            // The upper bound is the driver's count at this moment, not something from the design.
            // A missing index goes on as "", which itemIndex refuses.
            driver_.pick(name, itemIndex(index.value_or(""), driver_.itemCount(name)));
        } else if (command == "edit") {
            const auto [name, text] = splitWord(requireArgument(command, rest));
            requireList(name, command, true);
            // Unlike type and paste, edit reads no escapes: "\x41" stays four characters. The
            // check is therefore made on the raw text, and a missing text commits an empty one.
            for (const char32_t character : decodeCharacters(text.value_or(""))) {
                if (isControlCharacter(character)) {
                    throw ScriptError{"edit: \"" + std::string(text.value_or("")) +
                                      "\" holds a control character, which no key types"};
                }
            }
            driver_.edit(name, text.value_or(""));
        } else if (command == "type") {
            const auto [name, text] = splitWord(requireArgument(command, rest));
            requireBox(name, command);
            // Without a text the list of characters is empty, but the driver is still called,
            // since the click into the box counts by itself.
            driver_.type(name, typedCharacters(text.value_or("")));
        } else if (command == "paste") {
            const auto [name, text] = splitWord(requireArgument(command, rest));
            requireBox(name, command);
            // The escapes are resolved and the result encoded again, so a paste can carry a
            // character such as a line feed that a script line cannot hold directly.
            driver_.paste(name, utf8(typedCharacters(text.value_or(""))));
        } else if (command == "clear") {
            const std::string_view name = requireArgument(command, rest);
            requireBox(name, command);
            driver_.clear(name);
        } else if (command == "option") {
            const std::string_view name = requireArgument(command, rest);
            if (name != "optBase" && name != "optFinal") {
                throw ScriptError{"option: unknown option button \"" + std::string(name) + "\""};
            }
            driver_.choose(name);
        } else if (command == "click") {
            const std::string_view name = requireArgument(command, rest);
            if (name != "cmdCalc" && name != "cmdCancel") {
                throw ScriptError{"click: unknown button \"" + std::string(name) + "\""};
            }
            driver_.click(name);
            // This goes by the button's name and not by ended(), and is printed once the click has
            // returned; run asks ended() before it reads on.
            if (name == "cmdCancel") {
                out_ << "ended\n";
            }
        } else {
            throw ScriptError{"unknown command \"" + std::string(command) + "\""};
        }
    }

    // One line a finish turn, TURN<TAB>DATE<TAB>ESTIMATE with "-" for none, then the best
    // finish (or "best<TAB>none"), with "<TAB>limit" after it when it is the last date within a
    // limit, and "end"; "none" and "end" before any calculation.
    void printPlan(const std::optional<ScenarioDriver::ShownPlan>& plan) {
        if (!plan) {
            out_ << "none\nend\n";
            return;
        }
        // Leaves its line open so that the best finish can add the limit mark; the helper after it
        // closes the line for ordinary rows.
        const auto fields = [&](const ScenarioDriver::PlanRow& row) {
            out_ << row.turn << '\t' << escapedValue(row.date) << '\t'
                 << (row.estimate.empty() ? std::string("-") : escapedValue(row.estimate));
        };
        const auto line = [&](const ScenarioDriver::PlanRow& row) {
            fields(row);
            out_ << '\n';
        };
        for (const ScenarioDriver::PlanRow& row : plan->rows) {
            line(row);
        }
        out_ << "best\t";
        if (plan->best) {
            fields(*plan->best);
            out_ << (plan->bestAtLimit ? "\tlimit\n" : "\n");
        } else {
            out_ << "none\n";
        }
        out_ << "end\n";
    }

    static std::string_view requireArgument(std::string_view command,
                                            std::optional<std::string_view> rest) {
        // "pick" and "pick " with nothing after the space both stop here. A second space gets
        // through, but the name split off is then empty and fails the command's own check.
        if (!rest || rest->empty()) {
            throw ScriptError{std::string(command) + ": a name is missing"};
        }
        return *rest;
    }

    static void requireNoArgument(std::string_view command, std::optional<std::string_view> rest) {
        // Even an empty rest is refused, so "dump" followed by a space is an error.
        if (rest) {
            throw ScriptError{std::string(command) + " takes nothing after it"};
        }
    }

    // A list the user can pick in; with `editable`, only those with an edit field.
    static void requireList(std::string_view name, std::string_view command, bool editable) {
        // Without editable both list kinds pass, so pick also works on a list that has an edit
        // field. The flag chooses the wording of the message as well.
        const ControlSpec* design = designOf(name);
        if (design == nullptr || !isList(design->kind) ||
            (editable && design->kind != ControlKind::EditableDropDownList)) {
            throw ScriptError{std::string(command) + ": unknown " +
                              (editable ? "override or finish list" : "drop-down list") + " \"" +
                              std::string(name) + "\""};
        }
    }

    static void requireBox(std::string_view name, std::string_view command) {
        const ControlSpec* design = designOf(name);
        if (design == nullptr || design->kind != ControlKind::TextBox) {
            throw ScriptError{std::string(command) + ": unknown text box \"" + std::string(name) +
                              "\""};
        }
    }

    static int itemIndex(std::string_view text, int itemCount) {
        // from_chars skips no spaces and takes no plus sign, and the whole text must be used up,
        // so "3x" and "" fail. A number too large for int comes back as an error, and "-1" is
        // parsed but then refused by the range test. With 5 items, "4" passes and "5" does not.
        int index = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        if (error != std::errc{} || end != text.data() + text.size() || index < 0 ||
            index >= itemCount) {
            throw ScriptError{"pick: \"" + std::string(text) + "\" is not an item from 0 to " +
                              std::to_string(itemCount - 1)};
        }
        return index;
    }

    // The names an expect can check: the program's values and every control that shows one.
    static bool hasValue(std::string_view name) {
        if (name == "CurGame" || name == "CurYear" || name == "beeps" || name == kNoteValue) {
            return true;
        }
        // Command buttons and frames are left out: the headless driver gives an empty text for
        // them, so an expect on one would tell nothing.
        const ControlSpec* design = designOf(name);
        return design != nullptr &&
               (design->kind == ControlKind::Label || design->kind == ControlKind::TextBox ||
                isList(design->kind) || design->kind == ControlKind::OptionButton);
    }

    ScenarioDriver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    bool expectFailed_ = false;
};

}  // namespace

int runScenario(ScenarioDriver& driver, std::istream& script, std::ostream& out,
                std::ostream& err) {
    // The runner lives for this call only, so each script starts with no failed expect on record.
    return ScenarioRunner(driver, out, err).run(script);
}

int runScenario(const std::filesystem::path& dataFile, std::istream& script, std::ostream& out,
                std::ostream& err) {
    // The driver is local, so each call builds a program of its own, which goes away when the
    // script is done.
    HeadlessDriver driver(dataFile);
    return runScenario(driver, script, out, err);
}

}  // namespace ombrel
