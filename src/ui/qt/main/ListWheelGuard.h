#pragma once
// The mouse wheel picks in a drop-down list only while that list has the keyboard focus, so
// that scrolling over the window never changes a game or a date behind the user's back (a new
// game would silently replace the dates and the maximum score the user had set). A wheel pick
// in a focused list is a user pick like any other.
//
// Qt's lists take the focus from the wheel and pick with it even without the focus; this
// guard gives every list of the window the usual strong focus policy (Tab and click, not the
// wheel) and lets wheel events over a list that has no focus pass on to its container, and it
// tells the window of each so that the window can say why nothing moved.

#include <QObject>
#include <functional>

class QWidget;

namespace ombrel {

class ListWheelGuard : public QObject {
  public:
    // Guards every drop-down list that `window` holds now; `passedOn` hears of each list the
    // wheel turned over without the focus.
    ListWheelGuard(QWidget& window, std::function<void(QWidget& list)> passedOn);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(QWidget& list)> passedOn_;
};

}  // namespace ombrel
