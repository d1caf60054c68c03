/*
 * Funnels two sources, an event filter on the window and a signal from its current screen, into
 * one queued call of the callback. A DPI signal ends on the same path as a screen move, because
 * the watch sends the window a screen change event that its own filter then sees.
 */
#include "ui/qt/main/FontChangeWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <utility>

namespace ombrel {

FontChangeWatch::FontChangeWatch(QWidget& window, std::function<void()> changed)
    : QObject(&window), window_(window), changed_(std::move(changed)) {
    followScreen();
    window_.installEventFilter(this);
}

bool FontChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::ScreenChangeInternal) {
            followScreen();
            scheduleChanged();
        } else if (event->type() == QEvent::ApplicationFontChange) {
            scheduleChanged();
        }
    }
    return false;
}

void FontChangeWatch::followScreen() {
    // Without this, a screen the window has left would still set off font work here.
    disconnect(dpiChanges_);
    if (QScreen* screen = window_.screen()) {
        dpiChanges_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                              [this] { resolveFontsAtNewDpi(); });
    }
}

void FontChangeWatch::resolveFontsAtNewDpi() {
    // As Qt sends it on a move to another screen: the window first, then what it holds.
    QEvent screenChange(QEvent::ScreenChangeInternal);
    // Passes through eventFilter() above, which reconnects to the screen and queues the callback;
    // being queued, it runs only after the loop below.
    QCoreApplication::sendEvent(&window_, &screenChange);
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        if (!widget->isWindow()) {
            QCoreApplication::sendEvent(widget, &screenChange);
        }
    }
}

void FontChangeWatch::scheduleChanged() {
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the call, so that a change arriving while the callback runs queues
            // another call.
            scheduled_ = false;
            changed_();
        },
        Qt::QueuedConnection);
}

}  // namespace ombrel
