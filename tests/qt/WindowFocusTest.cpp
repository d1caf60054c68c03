// Where the keyboard focus is shows at every Tab stop, the command buttons included: a focused
// button looks unlike the same button without the focus and unlike the default button.

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace ombrel::testing {
namespace {

using WindowFocus = WindowFixture;

QImage look(QWidget* widget) {
    return widget->grab().toImage();
}

TEST_F(WindowFocus, EveryTabStopShowsWhenItHasTheFocus) {
    start();
    focus("txtScore");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "ddTurn");
    int stops = 0;
    do {
        QWidget* current = QApplication::focusWidget();
        // A list's edit field shows its focus as part of its list.
        QWidget* shown = qobject_cast<QComboBox*>(current->parentWidget()) != nullptr
                             ? current->parentWidget()
                             : current;
        SCOPED_TRACE(shown->objectName().toStdString());
        const QImage focused = look(shown);
        press(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), current);
        EXPECT_NE(look(shown), focused) << "the focus leaves no mark";
        ++stops;
    } while (focusName() != "ddTurn" && stops < 100);
    EXPECT_EQ(stops, 41);  // every stop once, the option group as one, and the plan's button
}

// The four looks of a command button, as the window's style draws them with the same caption.
TEST_F(WindowFocus, AFocusedButtonLooksUnlikeTheDefaultButtonAndAnUnfocusedOne) {
    start();
    auto* calculate = widget<QPushButton>("cmdCalc");
    const auto drawn = [&](bool isDefault, bool focused) {
        QStyleOptionButton option;
        option.initFrom(calculate);
        option.text = QStringLiteral("Calculate");
        option.features = isDefault ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        option.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Active;
        if (focused) {
            option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        }
        QImage image(calculate->size() * calculate->devicePixelRatio(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(calculate->devicePixelRatio());
        image.fill(Qt::white);
        QPainter painter(&image);
        calculate->style()->drawControl(QStyle::CE_PushButton, &option, &painter, calculate);
        return image;
    };
    const QImage plain = drawn(false, false);
    const QImage asDefault = drawn(true, false);
    const QImage focused = drawn(false, true);
    const QImage focusedDefault = drawn(true, true);
    EXPECT_NE(focused, plain);
    EXPECT_NE(focused, asDefault);
    EXPECT_NE(focusedDefault, asDefault);
    EXPECT_NE(focusedDefault, plain);
    EXPECT_NE(asDefault, plain);

    // And in the window: Shift+Tab from the plan's button, the last stop, focuses Cancel,
    // which then looks neither as it did nor like Calculate.
    const QImage cancelBefore = look(widget("cmdCancel"));
    focus("ddTurn");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "cmdPlan");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "cmdCancel");
    EXPECT_NE(look(widget("cmdCancel")), cancelBefore);
    const QImage calculateBefore = look(widget("cmdCalc"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "cmdCalc");
    EXPECT_NE(look(widget("cmdCalc")), calculateBefore);
}

}  // namespace
}  // namespace ombrel::testing
