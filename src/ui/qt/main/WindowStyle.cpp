#include "ui/qt/main/WindowStyle.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "ui/qt/shared/PngPixmap.h"

namespace ombrel {

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Fusion gives a drop-down list's arrow 19 pixels, which leaves a four-digit date ("1750 AD")
// no room in the design's 65-pixel date lists; a narrower arrow makes the room.
QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl part, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox) {
        return rect;
    }
    // The edge between the edit field and the arrow moves towards the arrow's outer side.
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    if (part == SC_ComboBoxArrow) {
        if (rightToLeft) {
            rect.setRight(rect.right() - kArrowNarrowedBy);
        } else {
            rect.setLeft(rect.left() + kArrowNarrowedBy);
        }
    } else if (part == SC_ComboBoxEditField) {
        if (rightToLeft) {
            rect.setLeft(rect.left() - kArrowNarrowedBy);
        } else {
            rect.setRight(rect.right() + kArrowNarrowedBy);
        }
    }
    return rect;
}

// Fusion draws a group box's frame from a PNG image of its own, read through QPixmap, which
// loads every image-format plugin at the first paint (see PngPixmap.h). This draws the same
// frame as Fusion does (Qt 6.4), from the same image read without them.
void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    constexpr int kTopMargin = 3;                // above the frame
    constexpr QMargins kCorners = {6, 6, 6, 6};  // of the image, drawn unstretched
    int top = kTopMargin;
    // The frame starts below the title's line; a box with neither title nor check box has none.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (box == nullptr || box->isCheckable() || !box->title().isEmpty()) {
        top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                        option->fontMetrics.height());
    }
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), kCorners, groupBoxFrame());
}

// Fusion shows the default button and a button with the keyboard focus both by a highlighted
// outline, so "Cancel" with the focus looked like "Calculate", and "Calculate" looked the same
// with the focus as without. A button with the keyboard focus gets a ring inside its outline, in
// the highlight colour, which no other state draws. It is drawn in logical pixels, so it scales
// with the window.
void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        element == CE_ComboBoxLabel && list != nullptr && !list->editable) {
        // A closed list's text too long for its field ends in "…" instead of being cut in the
        // middle of a letter; the list's tooltip then gives it whole.
        QStyleOptionComboBox elided = *list;
        const QRect field = subControlRect(CC_ComboBox, list, SC_ComboBoxEditField, widget);
        elided.currentText =
            list->fontMetrics.elidedText(list->currentText, Qt::ElideRight, field.width() - 2);
        QProxyStyle::drawControl(element, &elided, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    const bool keyboardFocus =
        (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    if (element != CE_PushButton || !keyboardFocus) {
        return;
    }
    // Two pixels wide, just inside Fusion's outline, which it thickens to three.
    const QRect inside = option->rect.adjusted(1, 1, -1, -1);
    const QColor ring = option->palette.color(QPalette::Highlight);
    painter->save();
    painter->fillRect(QRect(inside.left(), inside.top(), inside.width(), kFocusRingWidth), ring);
    painter->fillRect(QRect(inside.left(), inside.bottom() + 1 - kFocusRingWidth, inside.width(),
                            kFocusRingWidth),
                      ring);
    painter->fillRect(QRect(inside.left(), inside.top(), kFocusRingWidth, inside.height()), ring);
    painter->fillRect(
        QRect(inside.right() + 1 - kFocusRingWidth, inside.top(), kFocusRingWidth, inside.height()),
        ring);
    painter->restore();
}

const QPixmap& WindowStyle::groupBoxFrame() const {
    if (groupBoxFrame_.isNull()) {
        groupBoxFrame_ = pngPixmap(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    }
    return groupBoxFrame_;
}

void useWindowStyle() {
    QApplication::setStyle(new WindowStyle);
}

}  // namespace ombrel
