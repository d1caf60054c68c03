#pragma once
// The controls of the headless window model: labels, text boxes, drop-down lists, option
// buttons and command buttons, with just the operations the program's logic uses.
//
// The model is the truth: every caption, text, item and selection lives here, and the Qt
// window only mirrors it. Each control counts its changes in `revision()` so that a view can
// redraw exactly what changed. Controls know nothing of layout, fonts or focus.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// What every control shares: a change counter for the views that mirror it.
class Control {
  public:
    std::uint64_t revision() const { return revision_; }

  protected:
    void touch() { ++revision_; }

  private:
    std::uint64_t revision_ = 0;
};

// A control with a caption: labels, option buttons and command buttons.
class CaptionedControl : public Control {
  public:
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

  private:
    std::string caption_;
};

class Label : public CaptionedControl {};

// A single-line text box. Its key-press handler sees each character the user types and lets
// it through or swallows it; text set by code, or arriving otherwise (a paste from the context
// menu), is not filtered.
class TextBox : public Control {
  public:
    // Returns true to let the character through.
    using KeyPressHandler = std::function<bool(int characterCode)>;

    static constexpr int kBackspace = 8;

    explicit TextBox(std::string text = {}) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);

    void setKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }

    // Offers a typed character to the key-press handler; true when it lets it through.
    bool offerKey(int characterCode);

    // The user types one character at the end of the text: it is offered to the handler and,
    // when let through, a backspace removes the last character, tab, line feed and carriage
    // return add nothing, and any other character is appended (as UTF-8).
    void typeAtEnd(int characterCode);

  private:
    std::string text_;
    KeyPressHandler keyPress_;
};

// A drop-down list, with or without an edit field. Its selected index is a 16-bit value, -1
// when nothing is selected.
//
// The selection rule: setting the index from code runs the click handler at once, inside the
// setting, and only when the index changes; clearing and appending run nothing; a pick by the
// user is the same change seen from outside, so a re-pick of the selected item runs nothing.
// Handlers may set indexes of this or other lists; each runs to its end inside the setting.
class DropDownList : public Control {
  public:
    using ClickHandler = std::function<void()>;
    // The text of item `index` of a list whose texts are made when asked for.
    using ItemText = std::function<std::string(int index)>;

    void setClickHandler(ClickHandler handler) { click_ = std::move(handler); }

    void clear();
    void append(std::string item);
    // Replaces all items at once, as clear() and an append() of each would: runs nothing and
    // leaves no selection. Throws std::length_error beyond 32767 items, as append() does.
    void setItems(std::vector<std::string> items);
    // The same with `count` items that the list does not hold: itemText() makes each when asked
    // for, so a long list that is seldom read (the games) costs nothing until it is. `textOf`
    // must give the same text for an index until the items are replaced.
    void setItems(int count, ItemText textOf);
    int16_t itemCount() const { return count_; }
    std::string itemText(int index) const;
    // The items the list holds: all of them, except for a list whose texts are made when asked
    // for, which holds none.
    const std::vector<std::string>& items() const { return items_; }

    int16_t selectedIndex() const { return selected_; }
    // Throws std::out_of_range for an index outside -1 to itemCount() - 1.
    void setSelectedIndex(int index);
    // The user picks item `index`; the handler runs after the selection has changed.
    void userPick(int index) { setSelectedIndex(index); }

    // Bumped only when the items change, so that a view can skip refilling its list.
    std::uint64_t itemsRevision() const { return itemsRevision_; }

  private:
    std::vector<std::string> items_;
    ItemText textOf_;  // when the texts are made on demand
    int16_t count_ = 0;
    int16_t selected_ = -1;
    ClickHandler click_;
    std::uint64_t itemsRevision_ = 0;
};

// An option button of a group in which exactly one is chosen. Choosing one unchooses the
// others of its group.
class OptionButton : public CaptionedControl {
  public:
    OptionButton() = default;
    OptionButton(const OptionButton&) = delete;
    OptionButton& operator=(const OptionButton&) = delete;

    bool value() const { return chosen_; }

    // Joins `this` and `other` into one group.
    void groupWith(OptionButton& other);
    void choose();

  private:
    bool chosen_ = false;
    std::vector<OptionButton*> group_;
};

class CommandButton : public CaptionedControl {
  public:
    using ClickHandler = std::function<void()>;

    void setClickHandler(ClickHandler handler) { click_ = std::move(handler); }
    void click();

  private:
    ClickHandler click_;
};

}  // namespace ombrel
