/*
 * Drives a drop-down list, a text box, grouped option buttons and a label directly, with no window
 * or program around them. Each test changes a control through calls that stand for code or for the
 * user, then reads back its state and which handlers ran. Handlers run synchronously, inside the
 * call that changed the control, and may change controls themselves, so several tests record the
 * order of runs as well as their number.
 */
#include "ui/Controls.h"

#include <gtest/gtest.h>

namespace ombrel {
namespace {

// Four items make 0 to 3 the valid indexes, with -1 for no selection. An unchanged count in clicks
// shows that a call ran no handler.
class DropDownListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* item : {"a", "b", "c", "d"}) {
            list.append(item);
        }
        list.setClickHandler([this] { ++clicks; });
    }
    DropDownList list;
    int clicks = 0;
};

TEST_F(DropDownListTest, SettingFromCodeRunsTheHandlerOnlyWhenTheIndexChanges) {
    EXPECT_EQ(list.selectedIndex(), -1);
    list.setSelectedIndex(2);
    EXPECT_EQ(clicks, 1);
    list.setSelectedIndex(2);
    EXPECT_EQ(clicks, 1);
    // Deselecting counts as a change, so 2 to -1 runs the handler. The refused indexes on either
    // side, 4 and -2, throw without running it.
    list.setSelectedIndex(-1);
    EXPECT_EQ(clicks, 2);
    EXPECT_THROW(list.setSelectedIndex(4), std::out_of_range);
    EXPECT_THROW(list.setSelectedIndex(-2), std::out_of_range);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DropDownListTest, ClearingAppendingAndReplacingTheItemsRunNothing) {
    list.setSelectedIndex(1);
    list.clear();
    list.append("x");
    // The one click is from selecting index 1: losing that selection through clear() is not
    // reported to the handler.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.itemCount(), 1);

    list.setSelectedIndex(0);
    list.setItems({"p", "q"});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"p", "q"}));
    EXPECT_THROW(list.setItems(std::vector<std::string>(32768)), std::length_error);
}

// A list whose texts are made when asked for is the same list as one that holds them: the same
// count, texts and selection rule; appending keeps the texts made so far.
TEST_F(DropDownListTest, ItemsMadeOnDemandAreReadOnlyWhenAskedFor) {
    list.setSelectedIndex(1);
    std::vector<int> asked;
    list.setItems(3, [&asked](int index) {
        asked.push_back(index);
        return "game " + std::to_string(index);
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.itemCount(), 3);
    EXPECT_TRUE(asked.empty());
    list.setSelectedIndex(2);
    EXPECT_EQ(list.itemText(2), "game 2");
    // Selecting item 2 and reading its text made that text once; no other item's text was needed.
    EXPECT_EQ(asked, (std::vector<int>{2}));
    EXPECT_THROW(list.itemText(3), std::out_of_range);

    list.append("last");
    EXPECT_EQ(list.items(), (std::vector<std::string>{"game 0", "game 1", "game 2", "last"}));
    EXPECT_EQ(list.itemCount(), 4);
    EXPECT_THROW(list.setItems(32768, [](int) { return std::string(); }), std::length_error);
}

TEST_F(DropDownListTest, HandlerRunsInsideTheSettingWithTheNewIndex) {
    std::vector<int> seen;
    list.setClickHandler([&] { seen.push_back(list.selectedIndex()); });
    list.userPick(3);
    // 100 marks the return of userPick: a 3 before it proves that the handler ran within the call
    // and already saw the new index.
    seen.push_back(100);
    list.userPick(3);  // a re-pick of the selected item runs nothing
    EXPECT_EQ(seen, (std::vector<int>{3, 100}));
}

TEST_F(DropDownListTest, HandlersNestIntoOtherListsAndIntoThemselves) {
    DropDownList other;
    other.append("x");
    other.append("y");
    std::vector<std::string> trace;
    // Like a finish guard: a pick before index 2 is moved to 2 from inside the handler.
    list.setClickHandler([&] {
        trace.push_back("list " + std::to_string(list.selectedIndex()));
        // Setting 2 here starts a second run of this handler before the first goes on. The second
        // run finds 2, skips this branch and so ends the nesting.
        if (list.selectedIndex() < 2) {
            list.setSelectedIndex(2);
        }
        trace.push_back("list end");
    });
    other.setClickHandler([&] {
        trace.push_back("other");
        list.setSelectedIndex(0);
        trace.push_back("other end");
    });
    other.userPick(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"other", "list 0", "list 2", "list end", "list end",
                                               "other end"}));
    EXPECT_EQ(list.selectedIndex(), 2);
}

TEST(TextBoxTest, TypingGoesThroughTheKeyPressHandler) {
    TextBox box("12");
    std::vector<int> offered;
    box.setKeyPressHandler([&](int code) {
        offered.push_back(code);
        return code != 'x';
    });
    // Tab and Return are offered to the handler but leave no text. "123" loses two characters to
    // the backspaces (code 8), and 0xE9 is then stored as the two UTF-8 bytes of é.
    for (int code : std::initializer_list<int>{'3', 'x', '\t', '\r', 8, 8, 0xE9}) {
        box.typeAtEnd(code);
    }
    EXPECT_EQ(offered, (std::vector<int>{'3', 'x', '\t', '\r', 8, 8, 0xE9}));
    EXPECT_EQ(box.text(), "1\xC3\xA9");
    // Backspace removes a whole character, here both bytes, not the last byte alone.
    box.typeAtEnd(8);
    EXPECT_EQ(box.text(), "1");
    box.setText("abc");  // code sets any text, unfiltered
    EXPECT_EQ(box.text(), "abc");
}

TEST(OptionButtonTest, ExactlyOneOfTheGroupIsChosen) {
    OptionButton first;
    OptionButton second;
    first.groupWith(second);
    first.choose();
    EXPECT_TRUE(first.value());
    second.choose();
    EXPECT_FALSE(first.value());
    EXPECT_TRUE(second.value());
    // Choosing the chosen button again keeps it on; it does not toggle.
    second.choose();
    EXPECT_TRUE(second.value());
}

TEST(ControlTest, RevisionCountsVisibleChangesOnly) {
    Label label;
    label.setCaption("a");
    const auto after = label.revision();
    label.setCaption("a");
    EXPECT_EQ(label.revision(), after);
    label.setCaption("b");
    EXPECT_GT(label.revision(), after);
}

}  // namespace
}  // namespace ombrel
