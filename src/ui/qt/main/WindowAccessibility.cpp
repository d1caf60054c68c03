#include "ui/qt/main/WindowAccessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cstdint>
#include <optional>
#include <variant>

#include "gamedata/TextEncoding.h"
#include "ui/AccessibleText.h"
#include "ui/Layout.h"
#include "ui/qt/main/OmbrelWindow.h"
#include "ui/qt/shared/ShownValueAccessible.h"

namespace ombrel {

namespace {

// Marks the widgets that get their accessible interface from this file.
constexpr char kNamedByLayout[] = "namedByLayout";

// A value label: its name says what it shows, its value is its caption.
class ValueLabelAccessible : public ShownValueAccessible {
  public:
    explicit ValueLabelAccessible(QLabel* label)
        : ShownValueAccessible(label, QAccessible::StaticText) {}

  protected:
    QString value() const override { return label().text(); }
    Qt::Alignment valueAlignment() const override { return label().alignment(); }

    // Inside the frame, indented from it as QLabel does.
    QRect valueArea() const override {
        const QLabel& shown = label();
        QRect area = shown.contentsRect();
        const int indent =
            shown.indent() < 0 && shown.frameWidth() > 0
                ? QFontMetrics(shown.font()).horizontalAdvance(QLatin1Char('x')) / 2 -
                      shown.margin()
                : shown.indent();
        if (indent > 0) {
            area.adjust(shown.alignment() & Qt::AlignLeft ? indent : 0, 0,
                        shown.alignment() & Qt::AlignRight ? -indent : 0, 0);
        }
        return area;
    }

  private:
    const QLabel& label() const { return *static_cast<const QLabel*>(object()); }
};

// A drop-down list named after what it picks. Its children are the popup list and, when it
// has one, the edit field.
class NamedListAccessible : public ShownValueAccessible {
  public:
    explicit NamedListAccessible(QComboBox* list)
        : ShownValueAccessible(list, QAccessible::ComboBox) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.editable = list().isEditable();
        return state;
    }

    int childCount() const override { return list().isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(list().view());
        }
        if (index == 1 && list().isEditable()) {
            return QAccessible::queryAccessibleInterface(list().lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (list().isEditable() && child->object() == list().lineEdit()) {
            return 1;
        }
        return child->object() == list().view() ? 0 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* field = list().lineEdit();
        if (field != nullptr && field->rect().contains(field->mapFromGlobal(QPoint(x, y)))) {
            return child(1);
        }
        return nullptr;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QComboBox& shown = list();
        if (shown.view()->isVisible()) {
            shown.hidePopup();
        } else {
            shown.showPopup();
        }
    }

  protected:
    // The chosen item, or the typed text of a list with an edit field.
    QString value() const override { return list().currentText(); }
    Qt::Alignment valueAlignment() const override { return Qt::AlignLeft | Qt::AlignVCenter; }

    QRect valueArea() const override {
        QStyleOptionComboBox option;
        option.initFrom(&list());
        option.editable = list().isEditable();
        return list().style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, &list());
    }

  private:
    QComboBox& list() const { return *static_cast<QComboBox*>(object()); }
};

// Qt shows the focus frame only after the first Tab, and showing a window hides it again; a
// keyboard user needs to see where the focus is from the first frame on.
class FocusFrameFromTheStart : public QObject {
  public:
    explicit FocusFrameFromTheStart(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }

  private:
    QWidget& window_;
};

QAccessibleInterface* namedByLayoutAccessible(const QString& className, QObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("QLabel") && object->property(kNamedByLayout).toBool()) {
        return new ValueLabelAccessible(static_cast<QLabel*>(object));
    }
    if (className == QLatin1String("QComboBox") && object->property(kNamedByLayout).toBool()) {
        return new NamedListAccessible(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

void announce(QWidget& shown, const QString& before, const QString& after) {
    if (after != before) {
        QAccessibleTextUpdateEvent event(&shown, 0, before, after);
        QAccessible::updateAccessibility(&event);
    }
}

// Qt tells screen readers on Linux of a list's new choice by renaming the list, which the fixed
// names undo; so a list the user moves on announces its new text as a text change instead.
// Lists with an edit field need none: the field announces its own text.
void announcePicks(QComboBox& shown, const DropDownList& list) {
    QObject::connect(&shown, &QComboBox::currentIndexChanged, &shown, [&shown, &list] {
        if (!QAccessible::isActive()) {
            return;
        }
        // The model hears of a pick after the list has moved, so it still holds the choice the
        // user moved away from. Changes made by the program arrive with the signals blocked.
        const int16_t before = list.selectedIndex();
        announce(shown,
                 before < 0 ? QString() : QString::fromUtf8(displayText(list.itemText(before))),
                 shown.currentText());
    });
}

}  // namespace

void setUpAccessibility(OmbrelWindow& window, WindowModel& model) {
    // A factory installed twice is kept once.
    QAccessible::installFactory(&namedByLayoutAccessible);
    for (const ControlSpec& design : windowLayout()) {
        QWidget* shown = window.widget(design.name);
        const std::optional<AccessibleText> text = accessibleText(design);
        if (shown == nullptr || !text) {
            continue;
        }
        // Marked first: naming the widget already makes Qt create its interface.
        if (qobject_cast<QLabel*>(shown) != nullptr || qobject_cast<QComboBox*>(shown) != nullptr) {
            shown->setProperty(kNamedByLayout, true);
        }
        shown->setAccessibleName(QString::fromStdString(text->name));
        if (!text->description.empty()) {
            shown->setAccessibleDescription(QString::fromStdString(text->description));
        }
        // The caption names the control for screen readers that follow the label relation;
        // the captions carry no access key, so the buddy adds no shortcut.
        if (auto* caption = qobject_cast<QLabel*>(window.widget(captionBeside(design.name)))) {
            caption->setBuddy(shown);
        }
        if (design.kind == ControlKind::DropDownList) {
            announcePicks(*static_cast<QComboBox*>(shown),
                          *std::get<DropDownList*>(*model.control(design.name)));
        }
    }
    window.installEventFilter(new FocusFrameFromTheStart(window));
}

void announceTextChange(QLabel& label, const QString& before) {
    if (!QAccessible::isActive() || !label.property(kNamedByLayout).toBool()) {
        return;
    }
    announce(label, before, label.text());
}

}  // namespace ombrel
