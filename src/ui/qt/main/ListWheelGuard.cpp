/*
 * Swallows wheel events over the window's combo boxes that lack the focus, and reports each such
 * list to an optional callback.
 */
#include "ui/qt/main/ListWheelGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace ombrel {

ListWheelGuard::ListWheelGuard(QWidget& window, std::function<void(QWidget& list)> passedOn)
    : QObject(&window), passedOn_(std::move(passedOn)) {
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(this);
    }
}

bool ListWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    // The cast holds because the constructor installs this filter on combo boxes only.
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
        // Ignored, not accepted: the wheel goes on to whatever lies under the list.
        event->ignore();
        if (passedOn_) {
            passedOn_(*static_cast<QWidget*>(watched));
        }
        // Keeps the event from the combo box's own handler, which would change the selection.
        return true;
    }
    return false;
}

}  // namespace ombrel
