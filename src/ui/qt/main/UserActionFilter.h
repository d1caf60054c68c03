#pragma once
// Every user action that reaches the main window passes here first, ahead of the widget it is
// for: a key, a mouse press or a turn of the wheel begins the user's next action, once however
// many widgets the event then visits. The window's own keys (Enter, Esc, F1 ...) take their
// roles here for the whole window: QPushButton's default role works only in dialogs, and a
// shortcut would also fire after an open drop-down had used the key to close itself.
//
// Esc while a note shows closes the note and does nothing else, as it closes any popup; the
// next Esc takes its role.
//
// It decides nothing else itself: the window says which widgets are its own, what a new action
// does, whether a note shows and which keys have a role.

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

class QWidget;

namespace ombrel {

class UserActionFilter : public QObject {
  public:
    struct Window {
        QWidget& window;
        // Whether the widget is the window's: one of its widgets, an open list's popup, a note.
        std::function<bool(const QWidget&)> owns;
        // The user's next action begins (a key's shortcut override, a mouse press, a wheel turn)
        // at `target`, the widget it goes to first.
        std::function<void(QEvent::Type, const QWidget& target)> actionBegins;
        // Whether a note shows beside a control.
        std::function<bool()> noteShows;
        // A key pressed in the window while no popup is open; true when it took a role there.
        std::function<bool(int key)> keyRole;
    };

    // Installed on the application, removed again when `window.window` goes.
    explicit UserActionFilter(Window window);
    ~UserActionFilter() override;
    UserActionFilter(const UserActionFilter&) = delete;
    UserActionFilter& operator=(const UserActionFilter&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // An input event that its first receiver leaves unaccepted goes on to that receiver's
    // parents, and passes here again each time; only its first delivery begins an action.
    bool isFirstDelivery(const QWidget& target, const QEvent& event);

    struct PointerAction {
        QEvent::Type type;
        quint64 timestamp;
        QPointF place;
        friend bool operator==(const PointerAction&, const PointerAction&) = default;
    };

    Window window_;
    std::optional<PointerAction> lastPointerAction_;
    bool escapeClosesNote_ = false;  // the key being pressed is an Esc that closed a note
};

}  // namespace ombrel
