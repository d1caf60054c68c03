#include "ui/qt/main/UserActionFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace ombrel {

UserActionFilter::UserActionFilter(Window window)
    : QObject(&window.window), window_(std::move(window)) {
    qApp->installEventFilter(this);
}

UserActionFilter::~UserActionFilter() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool UserActionFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A key begins with its shortcut override: an open list picks on it already.
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
        type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::Wheel) {
        return false;
    }
    const auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || !window_.owns(*target)) {
        return false;
    }
    if (type != QEvent::KeyPress) {
        if (isFirstDelivery(*target, *event)) {
            // Asked before the action begins, which takes the note away.
            if (type == QEvent::ShortcutOverride) {
                escapeClosesNote_ =
                    static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && window_.noteShows();
            }
            window_.actionBegins(type, *target);
        }
        return false;
    }
    if (QApplication::activePopupWidget() != nullptr || target->window() != &window_.window) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && std::exchange(escapeClosesNote_, false)) {
        return true;
    }
    return window_.keyRole(key);
}

bool UserActionFilter::isFirstDelivery(const QWidget& target, const QEvent& event) {
    if (event.type() == QEvent::ShortcutOverride) {
        // Sent first to the widget with the focus, an open list's included.
        return &target == QApplication::focusWidget();
    }
    // A mouse press or a wheel turn goes to each parent as a copy with the same time and place.
    const auto& pointer = static_cast<const QSinglePointEvent&>(event);
    const PointerAction action{event.type(), pointer.timestamp(), pointer.globalPosition()};
    if (lastPointerAction_ == action) {
        return false;
    }
    lastPointerAction_ = action;
    return true;
}

}  // namespace ombrel
