#pragma once
// The main window's way into the finish plan: a button in the free space under "Cancel", last in
// the Tab order, and the plan's window, built when it is first opened. The main window keeps
// one of these and tells it when the program has changed; nothing of the plan is built before
// the user asks for it.

#include <QObject>
#include <functional>

class QPushButton;
class QWidget;

namespace ombrel {

class OmbrelProgram;
class PlanWindow;

class PlanButton : public QObject {
  public:
    // Adds the button to `window`, after `lastTabStop` in the Tab order; the plan's F1 calls
    // `showHelp`.
    PlanButton(QWidget& window, QWidget& lastTabStop, const OmbrelProgram& program,
               std::function<void()> showHelp);

    // Opens the plan's window, or brings it to the front.
    void open();
    // The plan's window, built if need be but not shown.
    PlanWindow& window();
    // Nothing until the plan was first opened or asked for.
    PlanWindow* windowIfBuilt() const { return plan_; }
    QPushButton& button() const { return *button_; }

    // The program changed: an open or built plan follows it.
    void refresh();

  private:
    QWidget& owner_;
    const OmbrelProgram& program_;
    std::function<void()> showHelp_;
    QPushButton* button_;
    PlanWindow* plan_ = nullptr;
};

}  // namespace ombrel
