/*
 * Keeps the state behind the window's controls and reports changes through touch(). Setters that
 * are given the present value return without touching. A list has its items either held in items_
 * or made on request by textOf_, with count_ valid for both. Handlers run after the state is
 * updated, except the key handler, which is asked first and can refuse the key.
 */
#include "ui/Controls.h"

#include "gamedata/TextEncoding.h"

#include <limits>
#include <stdexcept>

namespace ombrel {

void CaptionedControl::setCaption(std::string caption) {
    if (caption != caption_) {
        caption_ = std::move(caption);
        touch();
    }
}

void TextBox::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        touch();
    }
}

bool TextBox::offerKey(int characterCode) {
    return !keyPress_ || keyPress_(characterCode);
}

void TextBox::typeAtEnd(int characterCode) {
    if (!offerKey(characterCode)) {
        return;
    }
    std::string text = text_;
    // For "é", bytes C3 A9, the loop drops the continuation byte A9 and the pop after it drops the
    // lead byte C3.
    if (characterCode == kBackspace) {
        // Remove the last character, with all the bytes of its UTF-8 form.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
            text.pop_back();
        }
        if (!text.empty()) {
            text.pop_back();
        }
    } else if (characterCode == '\t' || characterCode == '\n' || characterCode == '\r') {
        return;
    } else if (characterCode >= 0) {
        appendUtf8(text, static_cast<char32_t>(characterCode));
    }
    setText(std::move(text));
}

void DropDownList::clear() {
    if (count_ == 0 && selected_ == -1) {
        return;
    }
    items_.clear();
    textOf_ = nullptr;
    count_ = 0;
    selected_ = -1;
    ++itemsRevision_;
    touch();
}

namespace {

// The count and the selected index are stored as int16_t, so a longer list could not be
// represented.
constexpr std::size_t kMaxItems = std::numeric_limits<int16_t>::max();

}  // namespace

void DropDownList::append(std::string item) {
    if (static_cast<std::size_t>(count_) >= kMaxItems) {
        throw std::length_error("a list holds at most 32767 items");
    }
    // The texts are gathered in a separate vector while textOf_ is still set; if making one
    // throws, the list is unchanged.
    if (textOf_) {
        // The items made so far become items the list holds.
        std::vector<std::string> held;
        held.reserve(static_cast<std::size_t>(count_) + 1);
        for (int i = 0; i < count_; ++i) {
            held.push_back(textOf_(i));
        }
        items_ = std::move(held);
        textOf_ = nullptr;
    }
    items_.push_back(std::move(item));
    ++count_;
    ++itemsRevision_;
    touch();
}

void DropDownList::setItems(std::vector<std::string> items) {
    if (items.size() > kMaxItems) {
        throw std::length_error("a list holds at most 32767 items");
    }
    items_ = std::move(items);
    textOf_ = nullptr;
    count_ = static_cast<int16_t>(items_.size());
    // Set directly rather than through setSelectedIndex, so replacing the items runs no click
    // handler.
    selected_ = -1;
    ++itemsRevision_;
    touch();
}

void DropDownList::setItems(int count, ItemText textOf) {
    if (count < 0 || static_cast<std::size_t>(count) > kMaxItems) {
        throw std::length_error("a list holds at most 32767 items");
    }
    items_.clear();
    textOf_ = count > 0 ? std::move(textOf) : nullptr;
    count_ = static_cast<int16_t>(count);
    selected_ = -1;
    ++itemsRevision_;
    touch();
}

std::string DropDownList::itemText(int index) const {
    if (index < 0 || index >= itemCount()) {
        throw std::out_of_range("the list has no item " + std::to_string(index));
    }
    return textOf_ ? textOf_(index) : items_[static_cast<std::size_t>(index)];
}

void DropDownList::setSelectedIndex(int index) {
    if (index < -1 || index >= itemCount()) {
        throw std::out_of_range("the list has no item " + std::to_string(index));
    }
    // Choosing the selected item again runs no handler. A change to -1 does run it.
    if (index == selected_) {
        return;
    }
    // Stored before click_ runs, so the handler reads the new selection.
    selected_ = static_cast<int16_t>(index);
    touch();
    if (click_) {
        click_();
    }
}

// Links just this pair, both ways. A group of three needs a call for each of its three pairs.
void OptionButton::groupWith(OptionButton& other) {
    group_.push_back(&other);
    other.group_.push_back(this);
}

void OptionButton::choose() {
    for (OptionButton* other : group_) {
        if (other->chosen_) {
            other->chosen_ = false;
            other->touch();
        }
    }
    if (!chosen_) {
        chosen_ = true;
        touch();
    }
}

void CommandButton::click() {
    if (click_) {
        click_();
    }
}

}  // namespace ombrel
