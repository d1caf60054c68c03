#include "ScenarioRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/TextEncoding.h"
#include "ui/Layout.h"
#include "ui/OmbrelProgram.h"

namespace ombrel {

namespace {

// A line that the runner cannot carry out; ends the run with status 2.
struct ScriptError {
    std::string what;
};

std::string historyBoxName(std::size_t i) {
    return "txtTurnScore(" + std::to_string(i) + ")";
}

// The names of the dump, in their order.
std::vector<std::string> dumpNames() {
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
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return {line, std::nullopt};
    }
    return {line.substr(0, space), line.substr(space + 1)};
}

// The character codes of a typed text: UTF-8 decoded, with the escapes \b, \xHH and \\.
std::vector<int> typedCharacters(std::string_view text) {
    std::vector<int> codes;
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
                codes.push_back(std::stoi(std::string(rest.substr(1, 2)), nullptr, 16));
                i += 4;
            } else {
                throw ScriptError{"unknown escape in \"" + std::string(text) +
                                  "\" (use \\b, \\xHH or \\\\)"};
            }
            continue;
        }
        // Up to the next escape, the characters as the text's UTF-8 gives them.
        const std::size_t escape = std::min(text.find('\\', i), text.size());
        for (char32_t character : decodeCharacters(text.substr(i, escape - i))) {
            codes.push_back(static_cast<int>(character));
        }
        i = escape;
    }
    return codes;
}

class ScenarioRunner {
  public:
    ScenarioRunner(const std::filesystem::path& dataFile, std::ostream& out, std::ostream& err)
        : program_(dataFile), out_(out), err_(err) {
        program_.fOmbrel.beepSink = [this] { ++beeps_; };
        program_.fOmbrel.endProgramSink = [this] { ended_ = true; };
    }

    int run(std::istream& script) {
        if (auto loaded = program_.formLoad(); !loaded) {
            err_ << loaded.error().message << '\n';
            return kScenarioError;
        }
        std::string line;
        int lineNumber = 0;
        while (!ended_ && std::getline(script, line)) {
            ++lineNumber;
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            if (line.find_first_not_of(" \t") == std::string::npos || line.starts_with('#')) {
                continue;
            }
            try {
                runLine(line, lineNumber);
            } catch (const ScriptError& error) {
                err_ << "line " << lineNumber << ": " << error.what << '\n';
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
                out_ << name << '\t' << *valueOf(name) << '\n';
            }
            out_ << "end\n";
        } else if (command == "expect") {
            const auto [name, expected] = splitWord(requireArgument(command, rest));
            const auto actual = valueOf(name);
            if (!actual) {
                throw ScriptError{"expect: unknown name \"" + std::string(name) + "\""};
            }
            if (*actual != expected.value_or("")) {
                err_ << "line " << lineNumber << ": " << name << " expected \""
                     << expected.value_or("") << "\", actual \"" << *actual << "\"\n";
                expectFailed_ = true;
            }
        } else if (command == "pick") {
            const auto [name, index] = splitWord(requireArgument(command, rest));
            DropDownList& list = listNamed(name, command, false);
            list.userPick(itemIndex(index.value_or(""), list));
        } else if (command == "edit") {
            const auto [name, text] = splitWord(requireArgument(command, rest));
            program_.commitTypedText(listNamed(name, command, true), text.value_or(""));
        } else if (command == "type") {
            const auto [name, text] = splitWord(requireArgument(command, rest));
            TextBox& box = boxNamed(name, command);
            for (int code : typedCharacters(text.value_or(""))) {
                box.typeAtEnd(code);
            }
        } else if (command == "paste") {
            const auto [name, text] = splitWord(requireArgument(command, rest));
            TextBox& box = boxNamed(name, command);
            // A paste reaches the box without passing its key filter.
            std::string pasted = box.text();
            for (int code : typedCharacters(text.value_or(""))) {
                appendUtf8(pasted, static_cast<char32_t>(code));
            }
            box.setText(std::move(pasted));
        } else if (command == "clear") {
            boxNamed(requireArgument(command, rest), command).setText("");
        } else if (command == "option") {
            const std::string_view name = requireArgument(command, rest);
            if (name == "optBase") {
                program_.fOmbrel.optBase.choose();
            } else if (name == "optFinal") {
                program_.fOmbrel.optFinal.choose();
            } else {
                throw ScriptError{"option: unknown option button \"" + std::string(name) + "\""};
            }
        } else if (command == "click") {
            const std::string_view name = requireArgument(command, rest);
            if (name == "cmdCalc") {
                program_.fOmbrel.cmdCalc.click();
            } else if (name == "cmdCancel") {
                program_.fOmbrel.cmdCancel.click();
                out_ << "ended\n";
            } else {
                throw ScriptError{"click: unknown button \"" + std::string(name) + "\""};
            }
        } else {
            throw ScriptError{"unknown command \"" + std::string(command) + "\""};
        }
    }

    static std::string_view requireArgument(std::string_view command,
                                            std::optional<std::string_view> rest) {
        if (!rest || rest->empty()) {
            throw ScriptError{std::string(command) + ": a name is missing"};
        }
        return *rest;
    }

    static void requireNoArgument(std::string_view command, std::optional<std::string_view> rest) {
        if (rest) {
            throw ScriptError{std::string(command) + " takes nothing after it"};
        }
    }

    // A list the user can pick in; with `editable`, only those with an edit field.
    DropDownList& listNamed(std::string_view name, std::string_view command, bool editable) {
        const auto control = program_.fOmbrel.control(name);
        if (control && std::holds_alternative<DropDownList*>(*control) &&
            (!editable || controlSpec(name).kind == ControlKind::EditableDropDownList)) {
            return *std::get<DropDownList*>(*control);
        }
        throw ScriptError{std::string(command) + ": unknown " +
                          (editable ? "override or finish list" : "drop-down list") + " \"" +
                          std::string(name) + "\""};
    }

    TextBox& boxNamed(std::string_view name, std::string_view command) {
        const auto control = program_.fOmbrel.control(name);
        if (control) {
            if (TextBox* const* box = std::get_if<TextBox*>(&*control)) {
                return **box;
            }
        }
        throw ScriptError{std::string(command) + ": unknown text box \"" + std::string(name) +
                          "\""};
    }

    static int itemIndex(std::string_view text, const DropDownList& list) {
        int index = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        if (error != std::errc{} || end != text.data() + text.size() || index < 0 ||
            index >= list.itemCount()) {
            throw ScriptError{"pick: \"" + std::string(text) + "\" is not an item from 0 to " +
                              std::to_string(list.itemCount() - 1)};
        }
        return index;
    }

    // The dump's value of `name`, or nothing for a name the dump does not hold.
    std::optional<std::string> valueOf(std::string_view name) {
        if (name == "CurGame") {
            return std::to_string(program_.code.CurGame);
        }
        if (name == "CurYear") {
            return std::to_string(program_.code.CurYear);
        }
        if (name == "beeps") {
            return std::to_string(beeps_);
        }
        const auto control = program_.fOmbrel.control(name);
        if (!control) {
            return std::nullopt;
        }
        struct Value {
            std::optional<std::string> operator()(const Label* label) const {
                return label->caption();
            }
            std::optional<std::string> operator()(const TextBox* box) const { return box->text(); }
            std::optional<std::string> operator()(const DropDownList* list) const {
                return std::to_string(list->selectedIndex());
            }
            std::optional<std::string> operator()(const OptionButton* option) const {
                return option->value() ? "1" : "0";
            }
            std::optional<std::string> operator()(const CommandButton*) const {
                return std::nullopt;
            }
            std::optional<std::string> operator()(const Frame*) const { return std::nullopt; }
        };
        return std::visit(Value{}, *control);
    }

    OmbrelProgram program_;
    std::ostream& out_;
    std::ostream& err_;
    int beeps_ = 0;
    bool ended_ = false;
    bool expectFailed_ = false;
};

}  // namespace

int runScenario(const std::filesystem::path& dataFile, std::istream& script, std::ostream& out,
                std::ostream& err) {
    return ScenarioRunner(dataFile, out, err).run(script);
}

}  // namespace ombrel
