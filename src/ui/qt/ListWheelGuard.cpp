#include "ui/qt/ListWheelGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace ombrel {

ListWheelGuard::ListWheelGuard(QWidget& window) : QObject(&window) {
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(this);
    }
}

bool ListWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
        // Ignored, not accepted: the wheel goes on to whatever lies under the list.
        event->ignore();
        return true;
    }
    return false;
}

}  // namespace ombrel
