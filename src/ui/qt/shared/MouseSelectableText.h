#pragma once
// A label whose text can be selected with the mouse, and with the mouse only, so that it does
// not become a stop of the Tab order.

class QLabel;

namespace ombrel {

// Qt selects a label's text through a text control, which also makes the label lay its text out
// as a document for every size and paint: costly for a label whose text changes at every key
// (the plan's readout) and for the sixteen value labels at start. So the control is made when
// the mouse comes to the label, and dropped when it leaves with nothing selected; the label
// draws the same pixels either way.
void makeSelectableByMouse(QLabel& label);

}  // namespace ombrel
