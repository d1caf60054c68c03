/*
 * Keeps one tooltip-like label and reuses it for each refusal. show() fills and places it, lends
 * the reason to the control as its accessible description and starts the timer; hide() takes all
 * of that back. The timer, the application-wide event filter and the next show() all end in
 * hide(), so the control's own description returns whichever comes first.
 */
#include "ui/qt/RefusalHint.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace ombrel {

RefusalHint::RefusalHint(QWidget& window)
    : QObject(&window), window_(window), note_(new QLabel(&window, Qt::ToolTip)) {
    note_->setObjectName(QStringLiteral("refusalHint"));
    note_->setTextFormat(Qt::PlainText);
    note_->setPalette(QToolTip::palette());
    note_->setFont(QToolTip::font());
    note_->setForegroundRole(QPalette::ToolTipText);
    note_->setBackgroundRole(QPalette::ToolTipBase);
    note_->setAutoFillBackground(true);
    note_->setFrameStyle(QFrame::Box | QFrame::Plain);
    note_->setMargin(
        1 + note_->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, note_));
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &RefusalHint::hide);
    qApp->installEventFilter(this);
}

RefusalHint::~RefusalHint() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

void RefusalHint::show(QWidget& anchor, const QString& reason) {
    // Restores the earlier control first: a second refusal at the same control would otherwise
    // save the old reason as its own description.
    hide();
    anchor_ = &anchor;
    anchorDescription_ = anchor.accessibleDescription();
    anchor.setAccessibleDescription(reason);
    note_->setText(reason);
    note_->adjustSize();
    // Below the control, its left edges in line; above it where the screen ends below.
    QPoint place = anchor.mapToGlobal(QPoint(0, anchor.height()));
    if (const QScreen* screen = anchor.screen()) {
        const QRect available = screen->availableGeometry();
        if (place.y() + note_->height() > available.bottom()) {
            place.setY(anchor.mapToGlobal(QPoint(0, 0)).y() - note_->height());
        }
        // On a screen from 0 to 1919, a note 300 wide wanted at 1800 moves to 1619. The inner max
        // keeps the bounds in order, as std::clamp requires, when the note is wider than the
        // screen.
        place.setX(std::clamp(place.x(), available.left(),
                              std::max(available.left(), available.right() - note_->width())));
    }
    note_->move(place);
    note_->show();
    timer_.start();
}

void RefusalHint::hide() {
    timer_.stop();
    note_->hide();
    // Null when no note is up or the control has been destroyed meanwhile.
    if (anchor_) {
        anchor_->setAccessibleDescription(anchorDescription_);
    }
    anchor_ = nullptr;
}

const QLabel* RefusalHint::shown() const {
    return note_->isVisible() ? note_ : nullptr;
}

bool RefusalHint::eventFilter(QObject* watched, QEvent* event) {
    if (!note_->isVisible()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            if (watched == &window_) {
                hide();
            }
            break;
        default:
            break;
    }
    // The event is passed on, so the key or click that ends the note still does its work.
    return false;
}

}  // namespace ombrel
