/*
 * Builds the window's controls from the layout table and finds them again by name or by address.
 * forEachNamed holds the one table of names and members; lookUp and nameOf search it and treat the
 * history boxes apart, as an indexed array. The second half keeps the note and the typing run,
 * which work as a pair: userActionBegins clears the note at each action, while the run remembers
 * across keys in one box which refusals were already said. Beeping, ending and focusing are passed
 * on to callbacks.
 */
#include "ui/WindowModel.h"

#include <stdexcept>
#include <type_traits>

#include "ui/Layout.h"

namespace ombrel {

namespace {

// Gives a control the caption or design text that the layout table holds for it.
struct DesignTextSetter {
    std::string_view text;
    void operator()(CaptionedControl* control) const { control->setCaption(std::string(text)); }
    void operator()(TextBox* box) const { box->setText(std::string(text)); }
    // A list's design text sits in its edit field until the load clears the list; the model
    // keeps no edit text, only items and the selection.
    void operator()(DropDownList*) const {}
    void operator()(Frame*) const {}
};

}  // namespace

WindowModel::WindowModel() {
    // The two buttons are grouped before the loop below, which may choose one of them.
    optBase.groupWith(optFinal);
    for (const ControlSpec& design : windowLayout()) {
        // A layout entry without a matching member stops construction with an exception, so a
        // control added to the layout also needs its member and its line in forEachNamed.
        const auto ref = lookUp(design.name);
        if (!ref) {
            throw std::logic_error("the window model has no control " + std::string(design.name));
        }
        std::visit(DesignTextSetter{design.caption}, *ref);
        if (design.style.initiallyChosen) {
            // std::get throws if the entry marked as initially chosen is not an option button.
            std::get<OptionButton*>(*ref)->choose();
        }
    }
}

std::optional<ControlRef> WindowModel::control(std::string_view name) {
    return lookUp(name);
}

std::string WindowModel::nameOf(const Control& wanted) {
    // The history boxes are searched first because forEachNamed leaves them out; their names are
    // put together from the index.
    for (std::size_t i = 0; i < txtTurnScore.size(); ++i) {
        if (&txtTurnScore[i] == &wanted) {
            return "txtTurnScore(" + std::to_string(i) + ")";
        }
    }
    std::string found;
    forEachNamed([&](std::string_view name, ControlRef ref) {
        const bool same = std::visit(
            [&](const auto* control) {
                // Compares addresses as Control pointers. Frame does not derive from Control, so
                // the cast would not compile for it, and a frame simply never matches.
                if constexpr (std::is_base_of_v<Control, std::remove_pointer_t<
                                                             std::decay_t<decltype(control)>>>) {
                    return static_cast<const Control*>(control) == &wanted;
                } else {
                    return false;
                }
            },
            ref);
        if (same) {
            found = name;
        }
        return same;
    });
    return found;
}

std::optional<ControlRef> WindowModel::lookUp(std::string_view name) {
    constexpr std::string_view kArrayPrefix = "txtTurnScore(";
    if (name.starts_with(kArrayPrefix) && name.ends_with(')')) {
        // The prefix ends in '(' and the name in ')', so the name is longer than the prefix and
        // the subtraction cannot wrap; "txtTurnScore()" leaves empty digits, which match no box.
        const std::string_view digits =
            name.substr(kArrayPrefix.size(), name.size() - kArrayPrefix.size() - 1);
        for (int i = 0; i < kHistoryBoxes; ++i) {
            // Comparing texts instead of parsing a number accepts one spelling for each box:
            // "txtTurnScore(7)" is found, "txtTurnScore(07)" is not.
            if (digits == std::to_string(i)) {
                return &txtTurnScore[static_cast<std::size_t>(i)];
            }
        }
        return std::nullopt;
    }
    std::optional<ControlRef> found;
    forEachNamed([&](std::string_view controlName, ControlRef ref) {
        if (controlName == name) {
            found = ref;
        }
        return found.has_value();
    });
    return found;
}

// Calls visit(name, control) for each control but the history boxes, until it returns true.
template <typename Visit>
void WindowModel::forEachNamed(Visit visit) {
    // Built anew at each call with the addresses of this object's members. A control left out here
    // cannot be looked up by name, and nameOf gives "" for it.
    const std::pair<std::string_view, ControlRef> named[] = {
        {"Label1", &Label1},
        {"Label2", &Label2},
        {"Label3", &Label3},
        {"ddTurn", &ddTurn},
        {"txtScore", &txtScore},
        {"fraBaseFinal", &fraBaseFinal},
        {"optBase", &optBase},
        {"optFinal", &optFinal},
        {"cmdCalc", &cmdCalc},
        {"cmdCancel", &cmdCancel},
        {"ddGame", &ddGame},
        {"Label6", &Label6},
        {"Label8", &Label8},
        {"Label16", &Label16},
        {"Label4", &Label4},
        {"lblConquest", &lblConquest},
        {"Label10", &Label10},
        {"lblConquestScore", &lblConquestScore},
        {"Label5", &Label5},
        {"lbl20K", &lbl20K},
        {"Label14", &Label14},
        {"lbl20KScore", &lbl20KScore},
        {"Label7", &Label7},
        {"lbl100K", &lbl100K},
        {"Label17", &Label17},
        {"lbl100KScore", &lbl100KScore},
        {"Label9", &Label9},
        {"lblDiplomatic", &lblDiplomatic},
        {"Label19", &Label19},
        {"lblDiplomaticScore", &lblDiplomaticScore},
        {"Label11", &Label11},
        {"lblDomination", &lblDomination},
        {"Label21", &Label21},
        {"lblDominationScore", &lblDominationScore},
        {"Label13", &Label13},
        {"lblSpace", &lblSpace},
        {"Label23", &Label23},
        {"lblSpaceScore", &lblSpaceScore},
        {"ddConquest", &ddConquest},
        {"dd20K", &dd20K},
        {"dd100K", &dd100K},
        {"ddDiplomatic", &ddDiplomatic},
        {"ddDomination", &ddDomination},
        {"ddSpace", &ddSpace},
        {"ddConquestFinish", &ddConquestFinish},
        {"dd20KFinish", &dd20KFinish},
        {"dd100KFinish", &dd100KFinish},
        {"ddDiplomaticFinish", &ddDiplomaticFinish},
        {"ddDominationFinish", &ddDominationFinish},
        {"ddSpaceFinish", &ddSpaceFinish},
        {"Label15", &Label15},
        {"lblMaxScore", &lblMaxScore},
        {"lblHistograph", &lblHistograph},
        {"lblHistographScore", &lblHistographScore},
        {"txtMaxScore", &txtMaxScore},
        {"Label12", &Label12},
        {"lblBaseScore", &lblBaseScore},
        {"Label18", &Label18},
        {"lblGrowth", &lblGrowth},
        {"Label24", &Label24},
        {"txtOvrGrowth", &txtOvrGrowth},
        {"fraTrend", &fraTrend},
    };
    for (const auto& [controlName, ref] : named) {
        if (visit(controlName, ref)) {
            return;
        }
    }
}

// Calling an empty std::function throws, so this and the two services below do nothing until a
// callback is connected.
void WindowModel::beep() {
    if (beepSink) {
        beepSink();
    }
}

void WindowModel::endProgram() {
    if (endProgramSink) {
        endProgramSink();
    }
}

void WindowModel::requestFocus(std::string_view controlName) {
    if (focusSink) {
        focusSink(controlName);
    }
}

void WindowModel::showNote(std::string_view controlName, std::string_view text) {
    if (!note_) {
        // The first line of a note fixes the control it stands beside; later calls add their text
        // and leave that control as it is.
        note_ = Note{std::string(controlName), std::string(text)};
    } else {
        // A line said once is not said again: a chain of handlers can repeat itself.
        const std::string line(text);
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = note_->text.find('\n', start);
            // Whole lines are compared, so "Too high" is still added after "Too high a score". A
            // repeated line returns before the revision count goes up, and views see no change.
            if (note_->text.substr(start, end - start) == line) {
                return;
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        note_->text += '\n';
        note_->text += line;
    }
    ++noteRevision_;
}

void WindowModel::replaceLastNoteLine(std::string_view text) {
    if (!note_) {
        return;
    }
    const std::size_t lastLine = note_->text.rfind('\n');
    // Cuts after the last line break, or to nothing when there is just one line: "a\nb" becomes
    // "a\n" before the new text is added.
    note_->text.resize(lastLine == std::string::npos ? 0 : lastLine + 1);
    note_->text += text;
    ++noteRevision_;
}

void WindowModel::clearNote() {
    // The revision moves only if there was a note to remove, so actions without one cause no
    // update in the views.
    if (note_) {
        note_.reset();
        ++noteRevision_;
    }
}

void WindowModel::userActionBegins(std::string_view typingInto) {
    clearNote();
    // Typing on in the same box keeps the record of what was said. An empty name needs its own
    // test, since it would equal the empty box name left by an earlier action and keep that record
    // alive.
    if (typingInto.empty() || typingInto != typingRun_.box) {
        typingRun_ = TypingRun{std::string(typingInto)};
    }
}

bool WindowModel::firstInTypingRun(std::string_view box, int kind) {
    if (box != typingRun_.box) {
        // Another box starts a new run here too, so the record never carries over from one box to
        // the next.
        typingRun_ = TypingRun{std::string(box)};
    }
    // Each kind has its own bit: kind 3 uses the value 8. The mask keeps the shift within 32 bits,
    // which makes kind 32 share the bit of kind 0.
    const std::uint32_t bit = std::uint32_t{1} << (static_cast<unsigned>(kind) & 31u);
    const bool first = (typingRun_.said & bit) == 0;
    // Asking also marks the kind as said, so a second call in the same run returns false; call
    // this when the refusal is about to be shown, not just to look.
    typingRun_.said |= bit;
    return first;
}

}  // namespace ombrel
