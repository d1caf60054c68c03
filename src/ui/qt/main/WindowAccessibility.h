#pragma once
// The window as a screen reader and a keyboard user meet it: every input and value widget
// named after its control (the names come from the headless AccessibleText), caption labels
// tied to the control beside them, values reported as values and never as names, value changes
// announced, and the focus frame shown from the first frame on.
//
// Qt names a label after its text and, on Linux, a drop-down list after its chosen item; the
// value labels and the lists therefore get accessible interfaces of their own that keep the
// name and the value apart. Nothing here holds state: the interfaces read the widgets.

class QLabel;
class QString;

namespace ombrel {

class OmbrelWindow;
class WindowModel;

// Call once from the window's constructor, after the widgets exist and before they show any
// text; `model` is the model the window shows.
void setUpAccessibility(OmbrelWindow& window, WindowModel& model);

// Tells assistive technology that the value label's text changed from `before`; nothing for
// other labels, for an unchanged text, or when no assistive technology listens.
void announceTextChange(QLabel& label, const QString& before);

}  // namespace ombrel
