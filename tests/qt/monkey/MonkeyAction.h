#pragma once
// What a user does to the program at random, one action at a time: keys with and without
// modifiers, typing runs of digits, letters and signs, pastes, clicks and double-clicks anywhere
// in a window, the wheel, drags, resizes between a window's smallest size and the screen, the
// screen's scale, and opening, closing and activating the help and the plan. An action names
// its window and where in it as a share of its size, so that it means the same at any size and
// scale; each one reads and writes as one line of text, so that a run that found a fault can
// be written down, shortened and replayed as a test.

#include <Qt>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::monkey {

// The windows an action can aim at. The note is aimed at where it shows; what lies there (the
// main window) is what the action reaches.
enum class Target { Main, Plan, Help, Note };

enum class ActionKind {
    Key,          // `key` with `modifiers`, to the window that has the keyboard
    Type,         // `text`, a key a character, to the window that has the keyboard
    Paste,        // `text` put on the clipboard, then Ctrl+V (or Shift+Insert with `modifiers`)
    Click,        // a press and release of `button` at (x, y)
    DoubleClick,  // at (x, y)
    Wheel,        // a turn of `delta` eighths of a degree at (x, y)
    Drag,         // the left button pressed at (x, y), moved to (x2, y2) and released
    Resize,    // the window to (x, y) thousandths of the way from its smallest size to the screen
    Scale,     // the screen's device pixel ratio to `scale`
    Open,      // the help or the plan, as F1 and F2 open them
    Close,     // the window, as its close button does
    Activate,  // the window, as a click on it in the task bar does
};

struct Action {
    ActionKind kind = ActionKind::Key;
    Target target = Target::Main;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButton button = Qt::LeftButton;
    std::string text;
    int x = 0;  // thousandths of the target's width or height
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    int delta = 0;
    double scale = 1.0;

    friend bool operator==(const Action&, const Action&) = default;
};

// "key main Tab ctrl+shift", "type main 12a", "click plan 500 250 left", ...
std::string toText(const Action& action);
// The action a line of toText() names; nothing for a line it cannot have written.
std::optional<Action> fromText(std::string_view line);
// Lines of toText(), one action each, and back; blank lines and '#' comments are skipped.
std::string toText(const std::vector<Action>& actions);
std::vector<Action> fromLines(std::string_view text);

// Random actions, the same for the same seed on every system: keys the program gives a role
// and typing come most, then clicks; the rest now and then.
class ActionGenerator {
  public:
    explicit ActionGenerator(std::uint32_t seed) : random_(seed) {}
    Action next();

  private:
    int between(int low, int high);
    Target anyWindow();
    std::mt19937 random_;
};

// For test failures: the action as toText() writes it.
inline void PrintTo(const Action& action, std::ostream* out) {
    *out << toText(action);
}

}  // namespace ombrel::monkey
