// Fuzz target: the whole headless program, driven by a sequence of user actions decoded from the
// input.
//
// Each input starts a fresh program on one of a few game data files (chosen by the first byte)
// and then replays actions until the bytes run out or "Cancel" ends the program: picks in every
// list, characters typed into the text boxes (control characters and any Unicode code point
// included), pastes (text that reaches a box without the key filter), dates typed into the edit
// fields of the override and finish lists and committed, the option buttons, and "Calculate".
// After the start and after every action it checks:
//  - every list's selected index is -1 or one of its items, and the date lists keep 541 items;
//  - no finish list lies before the current turn (a committed typed date is a pick here, so the
//    finish guard covers it too);
//  - CurGame is ddGame's index and CurYear the year of ddTurn's date; one option is chosen;
//  - typing never puts a character the box's key filter refuses into a box that held none;
//  - a refused "Calculate" beeps once and changes no caption, nor does one with no score; an
//    accepted one is silent and writes only the base score, the trend and six whole numbers,
//    and its finish plan holds each of those numbers at its condition's finish date.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "calendar/TurnCalendar.h"
#include "platform/SystemText.h"
#include "ui/Layout.h"
#include "ui/OmbrelProgram.h"
#include "ui/VictoryRows.h"

namespace {

using ombrel::DropDownList;
using ombrel::Label;
using ombrel::TextBox;
using ombrel::fuzz::FuzzInput;
using ombrel::fuzz::require;

std::string record(std::string_view name, std::string_view maxScore, std::string_view yearPoints,
                   std::string_view texts, std::string_view years) {
    return "\"" + std::string(name) + "\" :" + std::string(maxScore) +
           ", :" + std::string(yearPoints) + ", " + std::string(texts) + "\r\n[" +
           std::string(years) + "]\r\n";
}

// The game data files the sessions start on: usual games; games at the edges (reference years
// the calendar lacks or that equal the start turn, a maximum score of 0, year points that
// overflow in Final mode, texts that are not UTF-8); and enough games to grow the table.
std::vector<std::string> gameFileContents() {
    const std::string usual = "\"First\" \"Second\" \"Third\" \"Fourth\"";
    std::string many;
    for (int i = 0; i < 36; ++i) {
        many += record(std::to_string(10 + i), std::to_string(6000 + 100 * i),
                       std::to_string(i % 11 - 5), usual,
                       std::to_string(1000 + 25 * i) + ", 1500, 1700, 1800, 1900, 2050");
    }
    return {
        record("01", "8200", "-5", usual, "1450, 1600, 1800, 1700, 1500, 1760") +
            record("02", "9500", "-2", usual, "1500, 1620, 1810, 1700, 1550, 1750") +
            record("03", "12000", "0", usual, "1600, 1650, 1850, 1780, 1640, 1820"),
        record("A", "0", "32767", "\"\xe9t\xe9\" \"\" \"\x1b[2J\" \"caf\xc3\xa9\"",
               "1751, 10, 0, x, 2050, 1000") +
            record("Spring 12", "-32768", "-32768", usual, "10, 10, 10, 10, 10, 10") +
            record("", "32767", "5", usual, " 2050 ,1,20,1400 , 1750,    "),
        many,
    };
}

// The data files, written once per process into a private folder that goes with the process.
class GameFiles {
  public:
    GameFiles() : folder_(newFolder()) {
        const std::vector<std::string> contents = gameFileContents();
        for (std::size_t i = 0; i < contents.size(); ++i) {
            files_.push_back(folder_ / ("games" + std::to_string(i) + ".dat"));
            std::ofstream(files_.back(), std::ios::binary) << contents[i];
        }
    }
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;
    ~GameFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::vector<std::filesystem::path>& files() const { return files_; }

  private:
    // A folder of this process's own: a new name, made only when it did not exist.
    static std::filesystem::path newFolder() {
        const auto temporary = std::filesystem::temp_directory_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto folder = temporary / ("ombrel-fuzz-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(folder, error)) {
                return folder;
            }
        }
        ombrel::fuzz::fail("cannot make a folder for the game data files",
                           ombrel::pathText(temporary));
    }

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
};

const GameFiles& gameFiles() {
    static const GameFiles files;
    return files;
}

char flipCase(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    return c;
}

bool isWholeText(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isTrendText(std::string_view text) {
    const std::size_t point = text.find('.');
    return point != std::string_view::npos && isWholeText(text.substr(0, point)) &&
           text.size() - point - 1 == 4 &&
           text.substr(point + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

class Session {
  public:
    explicit Session(const std::filesystem::path& gameFile) : program_(gameFile) {
        ombrel::WindowModel& w = program_.fOmbrel;
        w.beepSink = [this] { ++beeps_; };
        w.endProgramSink = [this] { ended_ = true; };
        w.focusSink = [this](std::string_view) { ++focusRequests_; };

        lists_ = {&w.ddGame, &w.ddTurn};
        for (const ombrel::VictoryRow& row : ombrel::kVictoryRows) {
            editableLists_.push_back(&(w.*row.overrideList));
            finishLists_.push_back(&(w.*row.finishList));
            resultLabels_.push_back(&(w.*row.resultLabel));
        }
        lists_.insert(lists_.end(), editableLists_.begin(), editableLists_.end());
        lists_.insert(lists_.end(), finishLists_.begin(), finishLists_.end());
        editableLists_.insert(editableLists_.end(), finishLists_.begin(), finishLists_.end());

        digitBoxes_ = {&w.txtScore, &w.txtMaxScore};
        for (TextBox& box : w.txtTurnScore) {
            digitBoxes_.push_back(&box);
        }
        for (const ombrel::ControlSpec& design : ombrel::windowLayout()) {
            if (design.kind == ombrel::ControlKind::Label) {
                labels_.push_back(std::get<Label*>(*w.control(design.name)));
            }
        }
    }

    void run(FuzzInput& input) {
        const auto loaded = program_.formLoad();
        require(loaded.has_value(), "the program starts on its game data",
                loaded ? "" : loaded.error().message);
        checkState("the start");
        while (!input.exhausted() && !ended_) {
            act(input);
        }
    }

  private:
    void act(FuzzInput& input) {
        const int kind = input.byte();
        if (kind == 0xFF) {
            program_.fOmbrel.cmdCancel.click();
            require(ended_, "\"Cancel\" ends the program");
            return;
        }
        switch (kind % 6) {
            case 0:
                pick(input);
                break;
            case 1:
                type(input);
                break;
            case 2:
                paste(input);
                break;
            case 3:
                commitTypedDate(input);
                break;
            case 4:
                (input.byte() % 2 == 0 ? program_.fOmbrel.optBase : program_.fOmbrel.optFinal)
                    .choose();
                checkState("an option choice");
                break;
            default:
                calculate();
                break;
        }
    }

    void pick(FuzzInput& input) {
        DropDownList& list = *lists_[static_cast<std::size_t>(input.below(int(lists_.size())))];
        if (list.itemCount() > 0) {
            list.userPick(input.below(list.itemCount()));
        }
        checkState("a pick");
    }

    TextBox& anyBox(FuzzInput& input) {
        const int index = input.below(int(digitBoxes_.size()) + 1);
        return index == 0 ? program_.fOmbrel.txtOvrGrowth
                          : *digitBoxes_[static_cast<std::size_t>(index - 1)];
    }

    // Any character a keyboard can type: the byte's own code, or after 0xFF any code point
    // (surrogates included).
    static int typedCharacter(FuzzInput& input) {
        const int code = input.byte();
        if (code != 0xFF) {
            return code;
        }
        const int low = input.word();
        return (low | (input.byte() << 16)) % 0x110000;
    }

    void type(FuzzInput& input) {
        TextBox& box = anyBox(input);
        const std::string_view allowed =
            &box == &program_.fOmbrel.txtOvrGrowth ? "0123456789." : "0123456789";
        const bool clean = box.text().find_first_not_of(allowed) == std::string::npos;
        for (int count = 1 + input.byte() % 8; count > 0; --count) {
            box.typeAtEnd(typedCharacter(input));
        }
        require(!clean || box.text().find_first_not_of(allowed) == std::string::npos,
                "the key filter lets only its characters into a box", box.text());
        checkState("typing");
    }

    // A paste inserts any bytes without the key filter: after the text, or in its place.
    void paste(FuzzInput& input) {
        TextBox& box = anyBox(input);
        const int mode = input.byte();
        const std::string_view pasted = input.take(static_cast<std::size_t>(mode >> 3));
        box.setText((mode & 1) ? box.text() + std::string(pasted) : std::string(pasted));
        checkState("a paste");
    }

    // Mostly a date of the calendar, in any case and with spaces around it; else any bytes.
    void commitTypedDate(FuzzInput& input) {
        DropDownList& list =
            *editableLists_[static_cast<std::size_t>(input.below(int(editableLists_.size())))];
        const int mode = input.byte();
        std::string text;
        if (mode % 4 == 0) {
            text = input.take(static_cast<std::size_t>(mode >> 3));
        } else {
            const auto& dates = program_.code.TurnDates;
            text = dates[static_cast<std::size_t>(input.below(int(dates.size())))];
            const int caseBits = input.byte();
            for (std::size_t i = 0; i < text.size(); ++i) {
                if ((caseBits >> (i % 8)) & 1) {
                    text[i] = flipCase(text[i]);
                }
            }
            const int spaces = input.byte();
            text = std::string(static_cast<std::size_t>(spaces % 4), ' ') + text +
                   std::string(static_cast<std::size_t>((spaces >> 2) % 4), ' ');
        }
        program_.commitTypedText(list, text);
        checkState("a typed date");
    }

    void calculate() {
        const bool noScore = program_.fOmbrel.txtScore.text().empty();
        std::vector<std::string> before;
        before.reserve(labels_.size());
        for (const Label* label : labels_) {
            before.push_back(label->caption());
        }
        const int beepsBefore = beeps_;
        const int focusBefore = focusRequests_;

        program_.fOmbrel.cmdCalc.click();

        // A refusal puts the cursor on the field at fault; so does a click with no score, to
        // have it typed, which refuses nothing.
        const bool refused = focusRequests_ != focusBefore && !noScore;
        require(beeps_ == beepsBefore + (refused ? 1 : 0),
                "\"Calculate\" beeps once when it refuses and never otherwise");
        const ombrel::WindowModel& w = program_.fOmbrel;
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const Label* label = labels_[i];
            if (label->caption() == before[i]) {
                continue;
            }
            require(!noScore, "\"Calculate\" with no score changes no caption", label->caption());
            require(!refused, "a refused \"Calculate\" changes no caption", label->caption());
            const bool isResult =
                std::find(resultLabels_.begin(), resultLabels_.end(), label) != resultLabels_.end();
            require(isResult || label == &w.lblBaseScore || label == &w.lblGrowth,
                    "\"Calculate\" writes only its results", label->caption());
        }
        if (!noScore && !refused) {
            for (const Label* label : resultLabels_) {
                require(isWholeText(label->caption()), "an estimate is a whole number",
                        label->caption());
            }
            require(!w.lblBaseScore.caption().empty(), "a calculation shows the base score");
            require(w.lblGrowth.caption().empty() || isTrendText(w.lblGrowth.caption()),
                    "the trend has the \"0.0000\" pattern", w.lblGrowth.caption());
            // The finish plan holds at each finish date picked the estimate its label shows.
            const ombrel::FinishPlan* plan = program_.finishPlan();
            require(plan != nullptr, "an accepted calculation has a finish plan");
            for (std::size_t row = 0; row < ombrel::kVictoryRows.size(); ++row) {
                const int finish = (w.*ombrel::kVictoryRows[row].finishList).selectedIndex();
                const std::optional<int64_t> planned = plan->estimate(row, finish);
                require(planned && std::to_string(*planned) == resultLabels_[row]->caption(),
                        "the plan at the finish date picked is the estimate shown",
                        resultLabels_[row]->caption());
            }
        }
        checkState("\"Calculate\"");
    }

    void checkState(std::string_view after) {
        const ombrel::WindowModel& w = program_.fOmbrel;
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            const DropDownList& list = *lists_[i];
            require(list.selectedIndex() >= -1 && list.selectedIndex() < list.itemCount(),
                    "a selected index is -1 or an item of its list", after);
            require(i == 0 || list.itemCount() == ombrel::kTurnCount,
                    "a date list holds the calendar", after);
        }
        const int16_t turn = w.ddTurn.selectedIndex();
        require(turn >= 0, "the current turn is chosen", after);
        for (const DropDownList* finish : finishLists_) {
            require(finish->selectedIndex() >= turn, "no finish list lies before the current turn",
                    after);
        }
        require(program_.code.CurGame == w.ddGame.selectedIndex(), "CurGame is the chosen game",
                after);
        require(program_.code.CurYear == ombrel::signedYearOfDateText(w.ddTurn.itemText(turn)),
                "CurYear is the year of the current turn", after);
        require(w.optBase.value() != w.optFinal.value(), "exactly one option is chosen", after);
    }

    ombrel::OmbrelProgram program_;
    int beeps_ = 0;
    int focusRequests_ = 0;
    bool ended_ = false;
    std::vector<DropDownList*> lists_;          // ddGame, ddTurn, the override and finish lists
    std::vector<DropDownList*> editableLists_;  // the override lists, then the finish lists
    std::vector<DropDownList*> finishLists_;
    std::vector<TextBox*> digitBoxes_;  // every box but txtOvrGrowth
    std::vector<Label*> labels_;        // every label of the window
    std::vector<Label*> resultLabels_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto& files = gameFiles().files();
    Session session(files[static_cast<std::size_t>(input.below(int(files.size())))]);
    session.run(input);
    return 0;
}
