#include "RandomSessions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string_view>
#include <vector>

#include "calendar/TurnCalendar.h"
#include "ui/Layout.h"

namespace ombrel::testing {

namespace {

// The override and finish lists: the lists of the layout with an edit field.
std::vector<std::string_view> editableLists() {
    std::vector<std::string_view> names;
    for (const ControlSpec& design : windowLayout()) {
        if (design.kind == ControlKind::EditableDropDownList) {
            names.push_back(design.name);
        }
    }
    return names;
}

// The boxes a user fills most come first: drawn more often.
constexpr std::array<std::string_view, 10> kBoxes = {
    "txtScore",        "txtScore",        "txtMaxScore",     "txtOvrGrowth",    "txtTurnScore(0)",
    "txtTurnScore(1)", "txtTurnScore(2)", "txtTurnScore(3)", "txtTurnScore(9)", "txtTurnScore(19)"};

// What a user's fingers produce: mostly digits, some points, signs, letters, spaces, Backspace,
// the copy, paste, cut, Tab, Enter and Esc control characters, and a letter beyond ASCII.
constexpr std::array<std::string_view, 24> kKeys = {
    "0", "1", "2", "3", "4", "5", "6", "7",   "8",     "9",     "0",     "1",
    "5", ".", ".", "-", ",", "a", " ", "\\b", "\\x16", "\\x09", "\\x0d", "\xc3\xa9"};

constexpr std::array<std::string_view, 10> kPastes = {
    "12a", "-5", "0.5", "99999999999", "7", "3.1.4", "00012", "1e3", "-0.25", "2147483648"};

// The current turn the window starts with, 10 AD.
constexpr int kFirstCurrentTurn = 128;

class SessionWriter {
  public:
    SessionWriter(std::mt19937& random, int games) : random_(random), games_(games) {}

    std::string write() {
        std::string script;
        // Most users start with a score, some with a history that gives a trend. Most sessions
        // grow a score by a typed rate that takes it to the 32-bit limit, from the first current
        // turn, between the last reference date and 2050 AD, so that many plans (about two in
        // five) run into the limit.
        if (between(0, 2) > 0) {
            const int score = between(10000, 30000);
            const int limitTurn = between(380, 560);
            const int rateTenThousandths = static_cast<int>(
                1 + (214748LL - score) * 10000 / (score * (limitTurn - kFirstCurrentTurn)));
            script += "type txtScore " + std::to_string(score) + "\n";
            script += "paste txtOvrGrowth " + std::to_string(rateTenThousandths / 10000) + "." +
                      std::to_string(10000 + rateTenThousandths % 10000).substr(1) + "\n";
        } else if (between(0, 4) < 3) {
            script += "type txtScore " + std::to_string(between(0, 30000)) + "\n";
        }
        if (between(0, 3) == 0) {
            const int first = between(500, 3000);
            script += "type txtTurnScore(0) " + std::to_string(first) + "\n";
            script += "type txtTurnScore(1) " + std::to_string(first + between(-300, 600)) + "\n";
        }
        const int commands = between(8, 24);
        for (int i = 0; i < commands; ++i) {
            script += command() + "\n";
        }
        if (between(0, 29) == 0) {
            script += "click cmdCancel\n";
        }
        // The finish plan of one condition, which goes over every finish turn from the current.
        return script + "dump\nplan " + std::string(any(kResults)) + "\n";
    }

  private:
    static constexpr std::array<std::string_view, 6> kResults{
        "lblConquestScore",   "lbl20KScore",        "lbl100KScore",
        "lblDiplomaticScore", "lblDominationScore", "lblSpaceScore"};

    const std::vector<std::string_view> editableLists_ = editableLists();

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    template <typename Array>
    std::string_view any(const Array& choices) {
        return choices[static_cast<std::size_t>(between(0, int(choices.size()) - 1))];
    }

    // A turn near the current one now and then, where the finish guards act.
    int turn() {
        return between(0, 2) == 0 ? std::clamp(currentTurn_ + between(-2, 2), 0, kLastTurn)
                                  : between(0, kLastTurn);
    }

    std::string dateText(int turnIndex) {
        std::string text = dateTextOfSignedYear(signedYearOfTurn(turnIndex));
        switch (between(0, 5)) {
            case 0:
                for (char& c : text) {
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                }
                return text;
            case 1:
                return "  " + text + " ";
            case 2:
                return text.substr(0, text.size() - 1);  // no date: "1600 A"
            default:
                return text;
        }
    }

    std::string command() {
        const int kind = between(0, 99);
        if (kind < 15) {
            const int picked = turn();
            if (between(0, 3) == 0) {
                currentTurn_ = picked;
                return "pick ddTurn " + std::to_string(picked);
            }
            return "pick " + std::string(any(editableLists_)) + " " + std::to_string(picked);
        }
        if (kind < 19) {
            return "pick ddGame " + std::to_string(between(0, games_ - 1));
        }
        if (kind < 29) {
            const std::string text = between(0, 9) == 0 ? "soon" : dateText(turn());
            return "edit " + std::string(any(editableLists_)) + " " + text;
        }
        if (kind < 55) {
            std::string text;
            for (int n = between(1, 6); n > 0; --n) {
                text += any(kKeys);
            }
            return "type " + std::string(any(kBoxes)) + " " + text;
        }
        if (kind < 60) {
            return "paste " + std::string(any(kBoxes)) + " " + std::string(any(kPastes));
        }
        if (kind < 68) {
            return "clear " + std::string(any(kBoxes));
        }
        if (kind < 74) {
            return between(0, 1) == 0 ? "option optBase" : "option optFinal";
        }
        if (kind < 97) {
            return "click cmdCalc";
        }
        return "dump";
    }

    std::mt19937& random_;
    int games_;
    int currentTurn_ = 128;
};

}  // namespace

std::vector<std::string> randomSessions(unsigned seed, int count, int games) {
    std::mt19937 random(seed);
    std::vector<std::string> sessions;
    for (int i = 0; i < count; ++i) {
        sessions.push_back(SessionWriter(random, games).write());
    }
    return sessions;
}

}  // namespace ombrel::testing
