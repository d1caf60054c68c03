#pragma once
// The window's design as data: the 82 controls with their kinds, places and looks.
//
// Positions and sizes are in twips (15 twips are one pixel at 96 dots per inch), relative to
// the window's client area or, for the children of a frame, to the frame's top-left corner.
// The headless window model takes its controls and design texts from this table, and the Qt
// window its widgets, geometry, fonts and focus order; nothing moves a control at run time.

#include <span>
#include <string_view>

namespace ombrel {

enum class ControlKind {
    Label,
    TextBox,
    DropDownList,          // the user can only pick an item
    EditableDropDownList,  // with an edit field the user can also type into
    Frame,
    OptionButton,
    CommandButton,
};

enum class Alignment { Left, Centre, Right };

enum class ButtonRole { None, Default, Cancel };

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// What a control looks like and does beyond its place; most controls keep the defaults.
struct ControlStyle {
    bool bold = false;
    Alignment alignment = Alignment::Left;
    bool border = false;  // a single-line border
    bool wordWrap = false;
    std::string_view tooltip = {};
    ButtonRole role = ButtonRole::None;
    bool initiallyChosen = false;  // the option button chosen at start
};

struct ControlSpec {
    std::string_view name;  // "ddTurn"; members of the history array are "txtTurnScore(7)"
    ControlKind kind;
    std::string_view container;  // "" for the window, else the frame's name
    TwipRect rect;
    std::string_view caption;  // caption, or the design text of a text box or edit field
    int tabIndex;              // 0 to 81, each used once
    ControlStyle style = {};
};

struct WindowSpec {
    std::string_view name;
    std::string_view title;
    int clientWidth;
    int clientHeight;
    std::string_view fontFamily;
    double fontPointSize;
};

inline constexpr int kTwipsPerPixel = 15;

const WindowSpec& windowSpec();

// All 82 controls, in the order of the design's tables.
std::span<const ControlSpec> windowLayout();

// The control named `name`; throws std::out_of_range for an unknown name.
const ControlSpec& controlSpec(std::string_view name);

// A button beyond the design, in the free space under "Cancel" and last in the Tab order: it
// opens the finish plan. Not one of the 82: the window model holds no state for it.
const ControlSpec& planButtonSpec();

}  // namespace ombrel
