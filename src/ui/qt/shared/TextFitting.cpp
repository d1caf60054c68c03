#include "ui/qt/shared/TextFitting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace ombrel {

namespace {

// QLineEdit keeps this many pixels between its contents edge and the text, on either side.
constexpr int kLineEditMargin = 2;

const QString kCutSign = QStringLiteral("\u2026");

int widthOf(const QString& text, const QFont& font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// A text that fills its framed label up to the frame seems to run into it: a minus sign merges
// with the border. Fitting keeps this many pixels free on the side away from the alignment.
constexpr int kFreeBesideFrame = 1;

// Where a label draws its text: inside the frame and the margin, less the indent that QLabel
// keeps beside a frame (half an "x" of the label's font) on the side it aligns to.
QRect labelTextRoom(const QLabel& label, const QFont& font) {
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0) {
        indent = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    }
    if (indent > 0) {
        const Qt::Alignment alignment = label.alignment();
        if (alignment & Qt::AlignLeft) {
            room.setLeft(room.left() + indent);
        }
        if (alignment & Qt::AlignRight) {
            room.setRight(room.right() - indent);
        }
        if (alignment & Qt::AlignTop) {
            room.setTop(room.top() + indent);
        }
        if (alignment & Qt::AlignBottom) {
            room.setBottom(room.bottom() - indent);
        }
    }
    return room;
}

bool wrappedLabelFits(const QRect& room, const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    qreal top = 0;
    qreal inkBottom = 0;
    bool linesFit = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition({0, top});
        linesFit = linesFit && line.naturalTextWidth() <= room.width();
        // The last line may reach into the room's bottom pixels by its leading, not by its ink.
        const QString lineText = text.mid(line.textStart(), line.textLength());
        inkBottom = top + line.ascent() + QFontMetricsF(font).tightBoundingRect(lineText).bottom();
        top += line.height();
    }
    layout.endLayout();
    return linesFit && inkBottom <= room.height();
}

bool labelFits(const QLabel& label, const QString& text, const QFont& font) {
    QRect room = labelTextRoom(label, font);
    if (label.frameWidth() > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight))) {
        room.setWidth(room.width() - kFreeBesideFrame);
    }
    if (label.wordWrap()) {
        return wrappedLabelFits(room, text, font);
    }
    const QFontMetrics metrics(font);
    return widthOf(text, font) <= room.width() &&
           metrics.ascent() + metrics.descent() <= room.height();
}

QStyleOptionFrame lineEditPanel(const QLineEdit& edit) {
    QStyleOptionFrame panel;
    panel.initFrom(&edit);
    panel.rect = edit.rect();
    panel.lineWidth = edit.hasFrame()
                          ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit)
                          : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) {
        panel.state |= QStyle::State_ReadOnly;
    }
    panel.features = QStyleOptionFrame::None;
    return panel;
}

// The line edit's contents: inside its frame and its text margins.
QRect lineEditContents(const QLineEdit& edit) {
    const QStyleOptionFrame panel = lineEditPanel(edit);
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, &edit)
        .marginsRemoved(edit.textMargins());
}

// QLineEdit scrolls a text whose width, rounded, and a pixel for the cursor need more than the
// contents' width less its margins; a text that lacks one pixel is scrolled into the margin and
// still shows whole, wherever the cursor is.
bool lineFits(const QRect& contents, const QString& text, const QFont& font) {
    const int used = qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1;
    return used <= contents.width() - 2 * kLineEditMargin + 1 &&
           QFontMetrics(font).height() <= contents.height();
}

QRect comboField(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         &combo);
}

bool comboFits(const QComboBox& combo, const QString& text, const QFont& font) {
    const QRect field = comboField(combo);
    if (combo.isEditable()) {
        // The edit field is a frameless line edit that covers the field.
        return lineFits(field, text, font);
    }
    // A closed list draws its text one pixel in from each side of the field.
    return widthOf(text, font) <= field.width() - 2 &&
           QFontMetrics(font).height() <= field.height();
}

bool buttonFits(const QAbstractButton& button, const QString& text, const QFont& font) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QRect room = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, &button);
    return widthOf(text, font) <= room.width() &&
           QFontMetrics(font).tightBoundingRect(text).height() <= room.height();
}

bool frameTitleFits(const QGroupBox& frame, const QString& text, const QFont& font) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    return frame.rect().contains(title) && widthOf(text, font) <= title.width();
}

QString textOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return edit->text();
    }
    return {};
}

// The mark over the whole label, drawn as QLabel would draw a text: its frame, then the mark
// aligned as the label aligns its text.
void drawOverflowMark(QLabel& label, const QFont& font) {
    QPainter painter(&label);
    QStyleOptionFrame frame;
    frame.initFrom(&label);
    frame.rect = label.frameRect();
    frame.frameShape = label.frameShape();
    frame.lineWidth = label.lineWidth();
    frame.midLineWidth = label.midLineWidth();
    if (label.frameShadow() == QFrame::Sunken) {
        frame.state |= QStyle::State_Sunken;
    } else if (label.frameShadow() == QFrame::Raised) {
        frame.state |= QStyle::State_Raised;
    }
    label.style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, &label);
    painter.setFont(font);
    label.style()->drawItemText(&painter, labelTextRoom(label, font), int(label.alignment()),
                                label.palette(), label.isEnabled(), kOverflowMark,
                                label.foregroundRole());
}

QRect lineEditTextRoom(const QLineEdit& edit) {
    return lineEditContents(edit).adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

void drawOverflowMark(QLineEdit& edit, const QFont& font) {
    QPainter painter(&edit);
    const QStyleOptionFrame panel = lineEditPanel(edit);
    edit.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &edit);
    painter.setFont(font);
    edit.style()->drawItemText(&painter, lineEditTextRoom(edit), int(edit.alignment()),
                               edit.palette(), edit.isEnabled(), kOverflowMark, QPalette::Text);
}

// Over each side where Qt has scrolled the text out of the field, the cut sign on the field's
// own background.
void drawCutSigns(QLineEdit& edit) {
    const QString text = edit.text();
    const QFontMetricsF metrics(edit.font());
    const QRect room = lineEditContents(edit);
    // QLineEdit reports the cursor of position p as a rectangle from 5 pixels left of where it
    // draws p: so the text's first character starts here.
    const QRect cursor = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal textStart =
        cursor.x() + 5 - metrics.horizontalAdvance(text.left(edit.cursorPosition()));
    const qreal textEnd = textStart + metrics.horizontalAdvance(text);
    const int signWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(kCutSign))) + 2;

    QPainter painter(&edit);
    painter.setFont(edit.font());
    const auto drawSign = [&](const QRect& where) {
        painter.fillRect(where, edit.palette().brush(QPalette::Base));
        painter.setPen(edit.palette().color(QPalette::Text));
        painter.drawText(where, Qt::AlignCenter, kCutSign);
    };
    if (textStart < room.left() - 0.5) {
        drawSign(QRect(room.left(), room.top(), signWidth, room.height()));
    }
    if (textEnd > room.right() + 1.5) {
        drawSign(QRect(room.right() + 1 - signWidth, room.top(), signWidth, room.height()));
    }
}

}  // namespace

bool fitsWhole(const QWidget& widget, const QString& text, const QFont& font) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelFits(*label, text, font);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return lineFits(lineEditContents(*edit), text, font);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return comboFits(*combo, text, font);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return buttonFits(*button, text, font);
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        return frameTitleFits(*frame, text, font);
    }
    return true;
}

void TextFitting::watch(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        widget = combo->lineEdit();
        if (widget == nullptr) {
            return;  // a closed list shows its items, which the window's font fits
        }
    }
    fitted_[widget] = Fitted{widget, widget->font(), widget->toolTip()};
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this, widget] { fitted_.erase(widget); });
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The mouse only, so that no label becomes a stop of the Tab order. (The text control
        // this makes must be there from the start: Qt draws a label's text through it, a pixel
        // higher than without it on Windows, so making it only when the mouse comes would move
        // the text under the mouse.)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { fit(edit); });
    }
    fit(widget);
}

void TextFitting::fit(QWidget* widget) {
    const auto found = fitted_.find(widget);
    if (found == fitted_.end()) {
        return;
    }
    Fitted& fitted = found->second;
    const QString text = textOf(*widget);
    const double minimum = kMinimumPixelSize * 72.0 / widget->logicalDpiY();
    QFont font = fitted.designFont;
    bool overflow = false;
    while (!fitsWhole(*widget, text, font)) {
        const double smaller = font.pointSizeF() - kPointStep;
        if (smaller < minimum) {
            overflow = true;
            break;
        }
        font.setPointSizeF(smaller);
    }
    if (widget->font() != font) {
        widget->setFont(font);
    }
    const QString toolTip = !overflow                        ? fitted.designToolTip
                            : fitted.designToolTip.isEmpty() ? text
                                                             : text + "\n\n" + fitted.designToolTip;
    if (widget->toolTip() != toolTip) {
        widget->setToolTip(toolTip);
    }
    if (fitted.overflow != overflow) {
        fitted.overflow = overflow;
        widget->update();
    }
}

void TextFitting::setToolTip(QWidget* widget, const QString& toolTip) {
    const auto found = fitted_.find(widget);
    if (found == fitted_.end()) {
        widget->setToolTip(toolTip);
        return;
    }
    if (found->second.designToolTip != toolTip) {
        found->second.designToolTip = toolTip;
        fit(widget);
    }
}

void TextFitting::fitAgain() {
    for (auto& [object, fitted] : fitted_) {
        fitted.designFont = fitted.widget->font();
        fit(fitted.widget);
    }
}

bool TextFitting::overflows(const QWidget* widget) const {
    const auto found = fitted_.find(widget);
    return found != fitted_.end() && found->second.overflow;
}

bool TextFitting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // A list places its edit field when it is first shown.
        fit(static_cast<QWidget*>(watched));
        return false;
    }
    if (event->type() != QEvent::Paint) {
        return false;
    }
    const auto found = fitted_.find(watched);
    if (found == fitted_.end() || !found->second.overflow) {
        return false;
    }
    if (auto* label = qobject_cast<QLabel*>(watched)) {
        drawOverflowMark(*label, found->second.designFont);
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        if (edit->hasFocus()) {
            // Qt draws the field and the scrolled text, then the signs go over the cut sides.
            static_cast<QObject*>(edit)->event(event);
            drawCutSigns(*edit);
        } else {
            drawOverflowMark(*edit, found->second.designFont);
        }
        return true;
    }
    return false;
}

}  // namespace ombrel
