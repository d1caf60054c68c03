// The window as a screen reader reads it through Qt's accessibility interfaces, and as a
// keyboard user first sees it.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

// Offscreen, Qt delivers accessibility events only once its platform accessibility is switched
// on, which the public API cannot do.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "WindowFixture.h"
#include "ui/Layout.h"

namespace ombrel::testing {
namespace {

using WindowAccessibility = WindowFixture;

QString nameOf(QWidget* shown) {
    return QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name);
}

// The widgets a user reaches with the keyboard or reads a value from: those that take the
// focus and the value labels, which are the labels with a frame.
std::vector<std::pair<std::string_view, QWidget*>> readWidgets(const OmbrelWindow& window) {
    std::vector<std::pair<std::string_view, QWidget*>> read;
    for (const ControlSpec& design : windowLayout()) {
        QWidget* shown = window.widget(design.name);
        const auto* label = qobject_cast<QLabel*>(shown);
        if (label != nullptr ? label->frameShape() != QFrame::NoFrame
                             : shown->focusPolicy() != Qt::NoFocus) {
            read.emplace_back(design.name, shown);
        }
    }
    return read;
}

// The value the widget shows, as a sighted user reads it.
QString shownValue(QWidget* shown) {
    if (const auto* label = qobject_cast<QLabel*>(shown)) {
        return label->text();
    }
    if (const auto* list = qobject_cast<QComboBox*>(shown)) {
        return list->currentText();
    }
    if (const auto* box = qobject_cast<QLineEdit*>(shown)) {
        return box->text();
    }
    return {};
}

TEST_F(WindowAccessibility, EveryInputAndValueHasAUniqueNameThatValuesDoNotChange) {
    start();
    const auto read = readWidgets(*window);
    ASSERT_EQ(read.size(), 57u);  // 41 inputs and 16 value labels
    std::map<std::string_view, QString> names;
    std::set<QString> distinct;
    for (const auto& [control, shown] : read) {
        SCOPED_TRACE(std::string(control));
        const QString name = nameOf(shown);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(distinct.insert(name).second) << "twice: " << name.toStdString();
        names[control] = name;
    }

    // Every value changes: typed boxes, other items in every list, Final, and a calculation
    // that fills the result labels.
    for (const auto& [control, shown] : read) {
        if (qobject_cast<QLineEdit*>(shown) != nullptr) {
            focus(control);
            QTest::keyClicks(shown, control == "txtScore" ? "5000" : "1");
        } else if (qobject_cast<QComboBox*>(shown) != nullptr) {
            focus(control);
            press(Qt::Key_Up);
        }
    }
    QTest::mouseClick(widget("optFinal"), Qt::LeftButton);
    focus("txtScore");
    press(Qt::Key_Return);
    ASSERT_FALSE(widget<QLabel>("lblConquestScore")->text().isEmpty());

    for (const auto& [control, shown] : read) {
        SCOPED_TRACE(std::string(control));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
        EXPECT_EQ(accessible->text(QAccessible::Name), names[control]);
        // The value is what the widget shows; a label and a list show it as their text too.
        const QString value = shownValue(shown);
        EXPECT_EQ(accessible->text(QAccessible::Value), value);
        if (qobject_cast<QLineEdit*>(shown) == nullptr && !value.isEmpty()) {
            ASSERT_NE(accessible->textInterface(), nullptr);
            EXPECT_EQ(accessible->textInterface()->text(0, static_cast<int>(value.size())), value);
        }
    }

    // The history boxes are numbered as they are read: down each column, from the left.
    const QList<QLineEdit*> found = widget("fraTrend")->findChildren<QLineEdit*>();
    std::vector<QWidget*> boxes(found.begin(), found.end());
    ASSERT_EQ(boxes.size(), 20u);
    std::ranges::sort(boxes, [](const QWidget* a, const QWidget* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    const QString description =
        QAccessible::queryAccessibleInterface(boxes.front())->text(QAccessible::Description);
    EXPECT_FALSE(description.isEmpty());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(nameOf(boxes[i]), QString("Score history %1").arg(i + 1));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(boxes[i])->text(QAccessible::Description),
                  description);
    }
}

TEST_F(WindowAccessibility, TheFocusFrameShowsFromTheFirstFrame) {
    start();
    QStyleOptionComboBox option;
    option.initFrom(widget("ddTurn"));
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
}

// What assistive technology is told, while it listens.
class AccessibilityEvents {
  public:
    struct TextChange {
        QObject* object;
        QString removed;
        QString inserted;
    };

    AccessibilityEvents() {
        recorded_ = &changes;
        previous_ = QAccessible::installUpdateHandler(&record);
        platform()->setActive(true);
    }
    ~AccessibilityEvents() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        recorded_ = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    std::vector<TextChange> changes;

  private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void record(QAccessibleEvent* event) {
        if (recorded_ != nullptr && event->type() == QAccessible::TextUpdated) {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            recorded_->push_back({event->object(), update->textRemoved(), update->textInserted()});
        }
    }

    static inline std::vector<TextChange>* recorded_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// A new result, and a new turn picked in a list without an edit field, are announced as text
// changes; an unchanged result is not, and no name changes.
TEST_F(WindowAccessibility, NewValuesAreAnnouncedAsTextChanges) {
    AccessibilityEvents events;
    start();
    const auto changesOf = [&](std::string_view control) {
        std::vector<std::pair<QString, QString>> removedInserted;
        for (const auto& change : events.changes) {
            if (change.object == widget(control)) {
                removedInserted.emplace_back(change.removed, change.inserted);
            }
        }
        return removedInserted;
    };
    const QString resultName = nameOf(widget("lblConquestScore"));
    const QString turnName = nameOf(widget("ddTurn"));

    focus("txtScore");
    QTest::keyClicks(widget("txtScore"), "5000");
    press(Qt::Key_Return);
    const QString result = widget<QLabel>("lblConquestScore")->text();
    ASSERT_FALSE(result.isEmpty());
    EXPECT_EQ(changesOf("lblConquestScore"), (std::vector{std::pair(QString(), result)}));
    press(Qt::Key_Return);
    EXPECT_EQ(changesOf("lblConquestScore").size(), 1u);

    focus("ddTurn");
    press(Qt::Key_Down);
    EXPECT_EQ(changesOf("ddTurn"), (std::vector{std::pair(QString("10 AD"), QString("30 AD"))}));

    EXPECT_EQ(nameOf(widget("lblConquestScore")), resultName);
    EXPECT_EQ(nameOf(widget("ddTurn")), turnName);
}

}  // namespace
}  // namespace ombrel::testing
