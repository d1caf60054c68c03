#include "ui/qt/shared/WindowNote.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ombrel {

namespace {

// The longest line a note is given, in average characters.
constexpr int kReadableCharacters = 60;

// A click or a turn of the wheel on the note goes through to the control it covers, which takes
// it and the focus as if the note were not there; the note then goes, as at any action. On X,
// a tooltip window not asked to stay on top is made again when first shown, and the new one
// loses the input transparency: so it is asked.
constexpr Qt::WindowFlags kNoteFlags =
    Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput;

}  // namespace

WindowNote::WindowNote(QWidget& window)
    : QObject(&window), window_(window), note_(new QLabel(&window, kNoteFlags)) {
    note_->setObjectName(QStringLiteral("windowNote"));
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setPalette(QToolTip::palette());
    note_->setFont(QToolTip::font());
    note_->setForegroundRole(QPalette::ToolTipText);
    note_->setBackgroundRole(QPalette::ToolTipBase);
    note_->setAutoFillBackground(true);
    note_->setFrameStyle(QFrame::Box | QFrame::Plain);
    note_->setMargin(
        1 + note_->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, note_));
    window_.installEventFilter(this);
}

void WindowNote::show(QWidget& anchor, const QString& text) {
    anchor_ = &anchor;
    note_->setText(text);
    if (window_.isVisible()) {
        place();
        note_->show();
        // Placed again now that its window exists, with the frame a window system may have
        // given it.
        place();
    }
}

void WindowNote::hide() {
    anchor_ = nullptr;
    note_->hide();
}

const QLabel* WindowNote::shown() const {
    return note_->isVisible() ? note_ : nullptr;
}

void WindowNote::place() {
    if (!anchor_) {
        return;
    }
    QWidget& anchor = *anchor_;
    const QScreen* screen = anchor.screen();
    // The frame a window system may draw around the note is known once its window exists.
    // Asking for that window early (winId()) would make the main window, its parent, turn
    // every one of its controls into a window of the window system as well.
    const QWindow* handle = note_->windowHandle();
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    available = available.marginsRemoved(frame);

    // As wide as its longest line, but no wider than lines are easily read, nor than the
    // screen: longer lines wrap.
    const QFontMetrics metrics(note_->font());
    int textWidth = 0;
    for (const QString& line : note_->text().split(QLatin1Char('\n'))) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + 1);
    }
    textWidth = std::min(textWidth, kReadableCharacters * metrics.averageCharWidth());
    int width = textWidth + 2 * (note_->frameWidth() + note_->margin());
    if (available.isValid()) {
        width = std::min(width, available.width());
    }
    note_->setFixedWidth(width);
    note_->setFixedHeight(note_->heightForWidth(width));

    // Below the control, its left edges in line, frame and all; above it where the screen ends
    // below.
    QPoint place = anchor.mapToGlobal(QPoint(frame.left(), anchor.height() + frame.top()));
    if (available.isValid()) {
        if (place.y() + note_->height() > available.bottom() + 1) {
            place.setY(anchor.mapToGlobal(QPoint(0, 0)).y() - frame.bottom() - note_->height());
        }
        place.setX(std::clamp(place.x(), available.left(),
                              std::max(available.left(), available.right() + 1 - width)));
        place.setY(std::clamp(place.y(), available.top(),
                              std::max(available.top(), available.bottom() + 1 - note_->height())));
    }
    // The place of its own area: move() places the frame.
    note_->move(place - QPoint(frame.left(), frame.top()));
}

bool WindowNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || !anchor_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (note_->isVisible()) {
                place();
            }
            break;
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            note_->hide();
            break;
        case QEvent::WindowActivate:
            place();
            note_->show();
            place();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace ombrel
