#include "ui/qt/WindowStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionComplex>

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

void useWindowStyle() {
    QApplication::setStyle(new WindowStyle);
}

}  // namespace ombrel
