/*
 * Checks the design table of the window: sizes, names, tab order, positions and texts. The first
 * three tests read the table through windowLayout() and controlSpec(); the last builds a
 * WindowModel and checks that its controls can be found by the table's names and start with the
 * designed texts. Renaming, moving or adding a control therefore means updating the expected
 * numbers here as well.
 */
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "ui/WindowModel.h"

namespace ombrel {
namespace {

// The control's rectangle in window coordinates.
TwipRect absoluteRect(const ControlSpec& design) {
    TwipRect rect = design.rect;
    // A control without a container is already placed relative to the window. The offset of one
    // frame is added, so a frame inside another frame would need a further step.
    if (!design.container.empty()) {
        const TwipRect frame = controlSpec(design.container).rect;
        rect.left += frame.left;
        rect.top += frame.top;
    }
    return rect;
}

TEST(LayoutTest, TheWindowAndItsEightyTwoControls) {
    EXPECT_EQ(windowSpec().title, "Ombrel");
    EXPECT_EQ(windowSpec().clientWidth, 7440);
    EXPECT_EQ(windowSpec().clientHeight, 7035);
    const auto layout = windowLayout();
    // A wrong count stops the test here, since the checks below rest on 82 entries.
    ASSERT_EQ(layout.size(), 82u);

    std::map<ControlKind, int> kinds;
    std::set<std::string_view> names;
    std::vector<int> tabs;
    int right = 0;
    int bottom = 0;
    std::string_view rightmost;
    std::string_view lowest;
    for (const ControlSpec& design : layout) {
        ++kinds[design.kind];
        names.insert(design.name);
        tabs.push_back(design.tabIndex);
        const TwipRect rect = absoluteRect(design);
        EXPECT_GE(rect.left, 0) << design.name;
        // The strict comparison keeps the first control in layout order when two share the same
        // right edge; the bottom edge below works the same way.
        if (rect.left + rect.width > right) {
            right = rect.left + rect.width;
            rightmost = design.name;
        }
        if (rect.top + rect.height > bottom) {
            bottom = rect.top + rect.height;
            lowest = design.name;
        }
    }
    // A set drops duplicates, so 82 entries left means that no name occurs twice.
    EXPECT_EQ(names.size(), 82u);
    // The seven counts add up to 82, which leaves no room for a control of another kind.
    EXPECT_EQ(kinds[ControlKind::Label], 39);
    EXPECT_EQ(kinds[ControlKind::TextBox], 23);
    EXPECT_EQ(kinds[ControlKind::DropDownList], 2);
    EXPECT_EQ(kinds[ControlKind::EditableDropDownList], 12);
    EXPECT_EQ(kinds[ControlKind::Frame], 2);
    EXPECT_EQ(kinds[ControlKind::OptionButton], 2);
    EXPECT_EQ(kinds[ControlKind::CommandButton], 2);
    // Once sorted, the tab indexes must read 0 to 81, so a gap or a duplicate shows up at the
    // first index that differs.
    std::sort(tabs.begin(), tabs.end());
    for (int i = 0; i < 82; ++i) {
        EXPECT_EQ(tabs[static_cast<std::size_t>(i)], i);
    }
    // The right edge at 7335 stays 105 inside the client width of 7440, and the bottom at 6735
    // stays 300 inside the height of 7035.
    EXPECT_EQ(rightmost, "Label16");
    EXPECT_EQ(right, 7335);
    EXPECT_EQ(lowest, "fraTrend");
    EXPECT_EQ(bottom, 6735);
}

TEST(LayoutTest, ScoreHistoryGridRunsDownEachColumn) {
    struct Case {
        int box;
        int left;
        int top;
        int tab;
    };
    // A column holds five boxes, 360 apart, and columns are 840 apart. Box 9 is the fifth of the
    // second column: left 240 + 840 = 1080, top 360 + 4 * 360 = 1800. The tab index is 56 plus the
    // box number up to box 9, but 59 plus the number for boxes 10 and 19.
    for (const Case c :
         {Case{0, 240, 360, 56}, Case{4, 240, 1800, 60}, Case{5, 1080, 360, 61},
          Case{9, 1080, 1800, 65}, Case{10, 1920, 360, 69}, Case{19, 2760, 1800, 78}}) {
        const ControlSpec& design = controlSpec("txtTurnScore(" + std::to_string(c.box) + ")");
        SCOPED_TRACE(design.name);
        EXPECT_EQ(design.container, "fraTrend");
        EXPECT_EQ(design.rect.left, c.left);
        EXPECT_EQ(design.rect.top, c.top);
        EXPECT_EQ(design.rect.width, 615);
        EXPECT_EQ(design.rect.height, 285);
        EXPECT_EQ(design.tabIndex, c.tab);
    }
}

TEST(LayoutTest, CaptionsStandExactlyAsDesigned) {
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "Turn:"},
        {"Label2", "Score:"},
        {"Label3", "Game: "},
        {"Label4", "Conquest: "},
        {"Label5", "Cultural 20K: "},
        {"Label7", "Cutural 100k: "},
        {"Label17", "Cutural 100k: "},
        {"Label23", "Space Race: "},
        {"Label15", "Max Score: "},
        {"Label24", "Override Growth Trend: "},
        {"Label16", "Estimated Brell Scores"},
        {"fraTrend", "Score History"},
        {"cmdCalc", "Calculate"},
        {"cmdCancel", "Cancel"},
        {"lblHistograph", "Histograph: "},
    };
    // The comparison is exact, so the trailing spaces in the captions count.
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(controlSpec(name).caption, caption) << name;
    }
    EXPECT_EQ(controlSpec("ddTurn").style.tooltip, "Current Turn");
    EXPECT_EQ(controlSpec("cmdCalc").style.role, ButtonRole::Default);
    EXPECT_EQ(controlSpec("cmdCancel").style.role, ButtonRole::Cancel);
    EXPECT_TRUE(controlSpec("Label24").style.wordWrap);
    EXPECT_THROW(controlSpec("Label20"), std::out_of_range);
}

TEST(LayoutTest, TheWindowModelTakesItsControlsAndDesignTextsFromTheLayout) {
    WindowModel window;
    for (const ControlSpec& design : windowLayout()) {
        EXPECT_TRUE(window.control(design.name).has_value()) << design.name;
    }
    // The score boxes are numbered 0 to 19. An unknown name gives an empty result here, whereas
    // controlSpec throws.
    EXPECT_FALSE(window.control("txtTurnScore(20)").has_value());
    EXPECT_FALSE(window.control("Label20").has_value());
    EXPECT_EQ(window.Label7.caption(), "Cutural 100k: ");
    EXPECT_EQ(window.txtTurnScore[19].text(), "10000");
    EXPECT_EQ(window.lblGrowth.caption(), "10000");
    EXPECT_EQ(window.lblConquest.caption(), "");
    // The model itself groups the two options, so choosing one clears the other without any
    // program code running.
    EXPECT_TRUE(window.optBase.value());
    EXPECT_FALSE(window.optFinal.value());
    window.optFinal.choose();
    EXPECT_FALSE(window.optBase.value());
}

}  // namespace
}  // namespace ombrel
