/*
 * Checks the names that assistive technology gets for the window's controls, and the visible
 * caption tied to each. One test compares chosen controls with fixed texts; the other walks the
 * whole layout, so a control added later is covered without being listed. Both go from a control's
 * design entry to its text and, by the control's name, to its caption.
 */
#include "ui/AccessibleText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ombrel {
namespace {

TEST(AccessibleTextTest, ControlsAreNamedAfterTheirRowAndColumn) {
    // An empty captionBeside means that the control must report no caption of its own, not that
    // the check is left out.
    struct Case {
        std::string_view control;
        std::string_view name;
        std::string_view captionBeside;
    };
    // History boxes count from 0 in the control name and from 1 in the spoken one, so
    // txtTurnScore(5) is "Score history 6". In a victory row the reference date and the estimate
    // have captions, while the two lists between them have none and depend on the spoken name.
    const Case cases[] = {
        {"ddTurn", "Current turn", "Label1"},
        {"txtScore", "Score", "Label2"},
        {"optBase", "Base", ""},
        {"optFinal", "Final", ""},
        {"ddGame", "Game", "Label3"},
        {"lblConquest", "Conquest reference date", "Label4"},
        {"ddConquest", "Conquest override date", ""},
        {"ddConquestFinish", "Conquest finish date", ""},
        {"lblConquestScore", "Conquest estimated Brell score", "Label10"},
        // Shown as "Cutural 100k: ", spoken as the condition is called.
        {"dd100KFinish", "Cultural 100K finish date", ""},
        {"lbl100KScore", "Cultural 100K estimated Brell score", "Label17"},
        {"lblSpace", "Space Race reference date", "Label13"},
        {"lblMaxScore", "Maximum score (game)", "Label15"},
        {"txtMaxScore", "Maximum score", ""},
        {"lblHistographScore", "Histograph score", "lblHistograph"},
        {"txtTurnScore(0)", "Score history 1", ""},
        {"txtTurnScore(5)", "Score history 6", ""},
        {"txtTurnScore(19)", "Score history 20", ""},
        {"lblBaseScore", "Base score", "Label12"},
        {"lblGrowth", "Growth trend", "Label18"},
        {"txtOvrGrowth", "Override growth trend", "Label24"},
        {"cmdCalc", "Calculate", ""},
        {"cmdCancel", "Cancel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control));
        const auto text = accessibleText(controlSpec(c.control));
        // The next line reads through the optional, so a missing text has to end the test here.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->name, c.name);
        EXPECT_EQ(captionBeside(c.control), c.captionBeside);
    }
    const auto history = accessibleText(controlSpec("txtTurnScore(7)"));
    EXPECT_NE(history->description.find("read down each column"), std::string::npos);
}

// Every control a user reaches or reads has a name of its own; captions and frames keep theirs,
// and a caption said to stand beside a control does stand at its left on the same line.
TEST(AccessibleTextTest, EveryInputAndValueHasAUniqueNameAndItsCaptionBesideIt) {
    // Insertion into the set reports whether the name was new, which is how a second use is found.
    std::set<std::string> names;
    int named = 0;
    for (const ControlSpec& design : windowLayout()) {
        SCOPED_TRACE(std::string(design.name));
        // A border is what tells a label that shows a value from a plain caption. Plain captions
        // and frames must have no accessible text.
        const bool expectsName = (design.kind != ControlKind::Label || design.style.border) &&
                                 design.kind != ControlKind::Frame;
        const auto text = accessibleText(design);
        // This fails in both directions: for an input without a name and for a caption that has
        // been given one.
        ASSERT_EQ(text.has_value(), expectsName);
        if (text) {
            ++named;
            EXPECT_FALSE(text->name.empty());
            EXPECT_TRUE(names.insert(text->name).second) << "twice: " << text->name;
        }
        if (const std::string_view caption = captionBeside(design.name); !caption.empty()) {
            const ControlSpec& label = controlSpec(caption);
            EXPECT_EQ(label.kind, ControlKind::Label);
            EXPECT_FALSE(label.style.border) << "a value label is no caption";
            // A caption in another container would not belong to the control, however near it lay.
            EXPECT_EQ(label.container, design.container);
            // The caption's right edge may reach up to 15 units past the control's left edge: for
            // a control at 100 it may end at 115, but not at 116.
            EXPECT_LE(label.rect.left + label.rect.width, design.rect.left + 15);
            // Together with the next check this asks for a shared stretch of height. Each one must
            // start above the other's bottom edge, and edges that only touch do not count.
            EXPECT_LT(label.rect.top, design.rect.top + design.rect.height);
            EXPECT_LT(design.rect.top, label.rect.top + label.rect.height);
        }
    }
    // 23 text boxes, 14 lists, 2 option buttons, 2 command buttons and 16 value labels.
    EXPECT_EQ(named, 57);
}

}  // namespace
}  // namespace ombrel
