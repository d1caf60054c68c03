// Values too wide for their box: each shows whole (in a smaller font if need be) or as the
// overflow mark with the whole value in its tooltip, never cut. Judged on the pixels drawn, so
// that it holds whatever font the system gives (CTest runs these also without Liberation Sans
// and at a logical DPI of 144 with scaling off). The same holds after the window's screen, its
// DPI or the application font changes.

#include <qpa/qplatformnativeinterface.h>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "OffscreenScreens.h"
#include "WindowFixture.h"
#include "ui/qt/shared/TextFitting.h"

namespace ombrel::testing {
namespace {

using TextFittingTest = WindowFixture;

struct InkSpan {
    int left;
    int right;
};

// The leftmost and rightmost columns of `rect` that hold text ink (frames are lighter). Ink is
// nearer the darkest grey of the rectangle than its lightest: small text drawn without hinting
// (Windows under Wine) can be grey throughout, crisp text has black.
std::optional<InkSpan> inkSpan(QWidget& widget, const QRect& rect) {
    const QImage image = widget.grab().toImage();
    int darkest = 255;
    int lightest = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        }
    }
    constexpr int kLeastInkContrast = 64;
    if (lightest - darkest < kLeastInkContrast) {
        return std::nullopt;
    }
    const int inkAtMost = (darkest + lightest) / 2;
    std::optional<InkSpan> span;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) <= inkAtMost) {
                span = InkSpan{span ? span->left : x, x};
                break;
            }
        }
    }
    return span;
}

// How wide the ink of `text` is when nothing limits it.
int freeInkWidth(const QString& text, const QFont& font) {
    QLabel free(text);
    free.setFont(font);
    free.setTextFormat(Qt::PlainText);
    free.resize(400, 40);
    const auto span = inkSpan(free, free.rect());
    return span ? span->right - span->left + 1 : 0;
}

// Where the widget draws text, inside its frame: a list's field beside its arrow.
QRect insideFrame(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        return label->contentsRect();
    }
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        return list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                             QStyle::SC_ComboBoxEditField, list);
    }
    const int frame = qobject_cast<QLineEdit*>(&widget)->hasFrame() ? 1 : 0;
    return widget.rect().adjusted(frame, frame, -frame, -frame);
}

// The widget shows `value` whole, clear of its frame, or the overflow mark with the value in
// its tooltip: its ink is as wide as the mark's in the window's font, in the widget's weight
// (a regular caption stays regular when the application font is bold).
void expectWholeOrMarked(OmbrelWindow& window, QWidget& widget, const QString& value) {
    const QRect inside = insideFrame(widget);
    const auto span = inkSpan(widget, inside);
    ASSERT_TRUE(span.has_value()) << "nothing drawn";
    if (window.textFitting().overflows(&widget)) {
        // The whole value, then what the tooltip says of the control.
        EXPECT_TRUE(widget.toolTip() == value || widget.toolTip().startsWith(value + "\n\n"))
            << widget.toolTip().toStdString();
        QFont markFont = window.font();
        markFont.setBold(widget.font().bold());
        EXPECT_NEAR(span->right - span->left + 1, freeInkWidth(kOverflowMark, markFont), 1);
        return;
    }
    EXPECT_NEAR(span->right - span->left + 1, freeInkWidth(value, widget.font()), 1)
        << "cut in a font of " << widget.font().pointSizeF() << " pt";
    EXPECT_GT(span->left, inside.left()) << "runs into the frame";
    EXPECT_LT(span->right, inside.right()) << "runs into the frame";
    EXPECT_GE(QFontInfo(widget.font()).pixelSize(), TextFitting::kMinimumPixelSize - 0.5);
}

TEST_F(TextFittingTest, AValueTooWideForItsBoxShowsWholeOrAsTheMark) {
    struct Case {
        const char* control;
        const char* value;
    };
    const Case cases[] = {
        {"lblConquestScore", "20006325"},      // an 8-digit estimate
        {"lblConquestScore", "-165572"},       // conquest without an override turn
        {"lblGrowth", "-0.1333"},              // its minus sign beside the border
        {"lblBaseScore", "-123456789012345"},  // the longest base score Final mode writes
        {"lblConquest", "1980 AD"},            // a reference date
        {"lblMaxScore", "32767"},              // the largest maximum score of a data file
        {"txtScore", "2147483648"},            // pasted, and no longer edited
        {"txtTurnScore(7)", "30000"},          //
        {"txtOvrGrowth", "0.00000001"},        //
        {"lblHistographScore", "10000"},       // the design text
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.value);
        std::visit(
            [&](auto* control) {
                if constexpr (std::is_same_v<decltype(control), Label*>) {
                    control->setCaption(c.value);
                } else if constexpr (std::is_same_v<decltype(control), TextBox*>) {
                    control->setText(c.value);
                }
            },
            *model().control(c.control));
        window->refresh();
        expectWholeOrMarked(*window, *widget(c.control), c.value);
    }
}

TEST_F(TextFittingTest, EveryDateShowsWholeInTheListsAndTheirEditFields) {
    start();
    for (const int turn : {0, 127, 510, 540}) {  // 4000 BC, 10 BC, 1980 AD, 2050 AD
        model().ddTurn.userPick(turn);
        model().dd20KFinish.userPick(turn);
        window->refresh();
        const QString date = QString::fromStdString(model().ddTurn.itemText(turn));
        SCOPED_TRACE(date.toStdString());
        expectWholeOrMarked(*window, *widget("ddTurn"), date);
        ASSERT_FALSE(window->textFitting().overflows(widget<QComboBox>("dd20KFinish")->lineEdit()));
        expectWholeOrMarked(*window, *widget<QComboBox>("dd20KFinish")->lineEdit(), date);
    }
}

// A game's texts may be longer than its closed list: the list shows them elided, so its
// tooltip holds the whole text first, and only then.
TEST_F(TextFittingTest, AGameTooLongForItsListIsWholeInTheTooltip) {
    start();
    auto* games = widget<QComboBox>("ddGame");
    model().ddGame.setItems({"VRAL07 (short)", "VRAL08 (" + std::string(200, 'w') + ")"});
    model().ddGame.userPick(1);
    window->refresh();
    // Whole, in lines short enough for the screen.
    EXPECT_TRUE(games->toolTip().startsWith("VRAL08"));
    EXPECT_EQ(games->toolTip().count('w'), 200);
    model().ddGame.userPick(0);
    window->refresh();
    EXPECT_FALSE(games->toolTip().contains("VRAL07"));
}

// The closed list draws such a game elided: exactly as it draws the same text ending in "…",
// where it ends at the field's edge.
TEST_F(TextFittingTest, AGameTooLongForItsListEndsInAnEllipsis) {
    start();
    auto* games = widget<QComboBox>("ddGame");
    const std::string game = "VRAL08 (" + std::string(100, 'w') + ")";
    model().ddGame.setItems({game});
    model().ddGame.userPick(0);
    window->refresh();
    const QImage drawn = games->grab().toImage();

    QStyleOptionComboBox option;
    option.initFrom(games);
    const QRect field = games->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, games);
    const QString elided =
        QFontMetrics(games->font())
            .elidedText(QString::fromStdString(game), Qt::ElideRight, field.width() - 2);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    model().ddGame.setItems({elided.toStdString()});
    model().ddGame.userPick(0);
    window->refresh();
    EXPECT_EQ(games->grab().toImage(), drawn);
}

TEST_F(TextFittingTest, CalculatedEstimatesOfEightDigitsShowWholeOrAsTheMark) {
    start();
    focus("txtMaxScore");
    widget<QLineEdit>("txtMaxScore")->selectAll();
    QTest::keyClicks(widget("txtMaxScore"), "100");
    focus("txtScore");
    QTest::keyClicks(widget("txtScore"), "200000");
    press(Qt::Key_Return);
    ASSERT_EQ(model().lblConquestScore.caption().size(), 8u);
    for (const char* name : {"lblConquestScore", "lbl20KScore", "lbl100KScore",
                             "lblDiplomaticScore", "lblDominationScore", "lblSpaceScore"}) {
        SCOPED_TRACE(name);
        const Label& result = *std::get<Label*>(*model().control(name));
        expectWholeOrMarked(*window, *widget(name), QString::fromStdString(result.caption()));
    }
}

// Being typed into, a box too narrow for its text shows it cut, with the cut sign on the side
// the text runs on; leaving the box shows the mark.
TEST_F(TextFittingTest, ABoxBeingTypedIntoShowsWhereItsTextIsCut) {
    start();
    auto* box = widget<QLineEdit>("txtOvrGrowth");
    focus("txtOvrGrowth");
    QTest::keyClicks(box, "0.000000000012345");
    ASSERT_TRUE(window->textFitting().overflows(box));
    EXPECT_TRUE(box->toolTip().startsWith("0.000000000012345\n\n"));
    // The cut sign "…" sits on the baseline: over it, nothing reaches as high as the digits.
    const QRect inside = insideFrame(*box);
    const int signWidth = QFontMetrics(box->font()).horizontalAdvance(QChar(0x2026)) + 2;
    const auto inkTop = [&](int x0, int x1) {
        const QImage image = box->grab().toImage();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (qGray(image.pixel(x, y)) < 200) {
                    return y;
                }
            }
        }
        return inside.bottom() + 1;
    };
    const QRect left(inside.left(), 0, signWidth, 1);
    const QRect right(inside.right() + 1 - signWidth, 0, signWidth, 1);
    const QRect middle(inside.center().x() - 3, 0, 6, 1);
    const int digitTop = inkTop(middle.left(), middle.right());
    const int capHeight = QFontMetrics(box->font()).capHeight();
    // The cursor at the end: the start is cut; at the start: the end is.
    EXPECT_GT(inkTop(left.left() + 1, left.right()), digitTop + capHeight / 2);
    EXPECT_LT(inkTop(right.left(), right.right()), digitTop + capHeight / 2);
    box->home(false);
    EXPECT_GT(inkTop(right.left(), right.right() - 1), digitTop + capHeight / 2);

    focus("txtScore");
    expectWholeOrMarked(*window, *box, "0.000000000012345");
}

TEST_F(TextFittingTest, ValueLabelsAreSelectableByMouseWithoutBecomingTabStops) {
    start();
    model().ddTurn.userPick(400);
    model().txtScore.setText("3000");
    model().txtOvrGrowth.setText("0.02");
    model().cmdCalc.click();
    window->refresh();
    QWidget* elsewhere = widget("Label4");
    for (const char* name : {"lblConquestScore", "lblBaseScore", "lblConquest", "lblMaxScore"}) {
        SCOPED_TRACE(name);
        auto* label = widget<QLabel>(name);
        ASSERT_FALSE(label->text().isEmpty());
        // A drag over the value selects it, and the selection stays when the mouse leaves.
        QTest::mouseMove(label, QPoint(2, label->height() / 2));
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        QTest::mouseMove(label, QPoint(label->width() - 2, label->height() / 2));
        QTest::mouseRelease(label, Qt::LeftButton, {},
                            QPoint(label->width() - 2, label->height() / 2));
        EXPECT_EQ(label->selectedText(), label->text());
        QTest::mouseMove(elsewhere);
        EXPECT_EQ(label->selectedText(), label->text());
        EXPECT_FALSE(label->focusPolicy() & Qt::TabFocus);
    }
    // A caption is not a value.
    auto* caption = widget<QLabel>("Label4");
    QTest::mouseMove(caption);
    EXPECT_FALSE(caption->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// After the change, the window shows what a window started under the new conditions shows:
// the same fonts everywhere, so every caption and date fits, and every value is whole or the
// mark with its tooltip, as at start.
class FontChangeTest : public WindowFixture {
  protected:
    ~FontChangeTest() override {
        window.reset();
        QApplication::setFont(applicationFont_);
    }

    // Values of every width, the same in the window and in the one it is compared with.
    static constexpr std::pair<const char*, const char*> kValues[] = {
        {"lblConquestScore", "20006325"}, {"lblBaseScore", "-123456789012345"},
        {"lblGrowth", "-0.1333"},         {"lblConquest", "1980 AD"},
        {"lblMaxScore", "32767"},         {"txtScore", "2147483648"},
        {"txtTurnScore(7)", "30000"},     {"txtOvrGrowth", "0.00000001"},
    };

    static void setValues(WindowModel& model) {
        for (const auto& [name, value] : kValues) {
            std::visit(
                [&](auto* control) {
                    if constexpr (std::is_same_v<decltype(control), Label*>) {
                        control->setCaption(value);
                    } else if constexpr (std::is_same_v<decltype(control), TextBox*>) {
                        control->setText(value);
                    }
                },
                *model.control(name));
        }
    }

    void startWithValues() {
        start();
        setValues(model());
        model().ddTurn.userPick(540);  // "2050 AD", the widest date of its edit fields
        model().dd20KFinish.userPick(540);
        window->refresh();
    }

    // Lets Qt deliver the change and the window answer it.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    void expectAsAWindowStartedNow() {
        OmbrelProgram freshProgram(kSampleData);
        freshProgram.fOmbrel.beepSink = [] {};
        ASSERT_TRUE(freshProgram.formLoad().has_value());
        setValues(freshProgram.fOmbrel);
        freshProgram.fOmbrel.ddTurn.userPick(540);
        freshProgram.fOmbrel.dd20KFinish.userPick(540);
        OmbrelWindow fresh(freshProgram);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        ASSERT_EQ(fresh.logicalDpiY(), window->logicalDpiY());

        const auto sameFont = [](const QWidget& mine, const QWidget& started) {
            EXPECT_EQ(mine.font().pointSizeF(), started.font().pointSizeF());
            EXPECT_EQ(mine.font().bold(), started.font().bold());
            EXPECT_EQ(QFontInfo(mine.font()).family(), QFontInfo(started.font()).family());
        };
        sameFont(*window, fresh);
        for (const ControlSpec& design : windowLayout()) {
            SCOPED_TRACE(std::string(design.name));
            QWidget* mine = widget(design.name);
            QWidget* started = fresh.widget(design.name);
            if (auto* list = qobject_cast<QComboBox*>(mine); list && list->lineEdit()) {
                mine = list->lineEdit();
                started = qobject_cast<QComboBox*>(started)->lineEdit();
            }
            sameFont(*mine, *started);
            EXPECT_EQ(window->textFitting().overflows(mine),
                      fresh.textFitting().overflows(started));
            EXPECT_EQ(mine->toolTip(), started->toolTip());
        }
        for (const auto& [name, value] : kValues) {
            SCOPED_TRACE(name);
            expectWholeOrMarked(*window, *widget(name), value);
        }
    }

    // The captions of the design, measured in their widgets' fonts at the DPI they are drawn at.
    void expectEveryCaptionFits() {
        for (const ControlSpec& design : windowLayout()) {
            QWidget* shown = widget(design.name);
            // The texts of bordered labels and of boxes are values, fitted on their own; lists
            // show dates.
            if (design.caption.empty() || design.style.border ||
                qobject_cast<QLineEdit*>(shown) != nullptr ||
                qobject_cast<QComboBox*>(shown) != nullptr) {
                continue;
            }
            const QString caption =
                QString::fromUtf8(design.caption.data(), qsizetype(design.caption.size()));
            EXPECT_TRUE(fitsWhole(*shown, caption, QFont(shown->font(), shown)))
                << design.name << " cuts \"" << caption.toStdString() << "\"";
        }
    }

    OffscreenScreens screens;

  private:
    const QFont applicationFont_ = QApplication::font();
};

TEST_F(FontChangeTest, ANewLogicalDpiOfItsScreen) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        GTEST_SKIP() << "only the offscreen platform lets a test set its screens' DPI";
    }
    ASSERT_TRUE(screens.available());
    startWithValues();
    const int before = window->logicalDpiY();
    screens.set({before * 3 / 2});
    settle();
    if (window->logicalDpiY() == before) {
        GTEST_SKIP() << "with high-DPI scaling on, the window is scaled as a whole";
    }
    expectAsAWindowStartedNow();
}

TEST_F(FontChangeTest, AMoveToAScreenOfAnotherDpi) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        GTEST_SKIP() << "only the offscreen platform lets a test set its screens' DPI";
    }
    ASSERT_TRUE(screens.available());
    startWithValues();
    const int before = window->logicalDpiY();
    const int second = before * 5 / 4;
    screens.set({before, second});
    settle();
    window->move(QGuiApplication::screens().at(1)->geometry().topLeft() + QPoint(20, 20));
    settle();
    ASSERT_EQ(window->screen(), QGuiApplication::screens().at(1));
    if (window->logicalDpiY() == before) {
        GTEST_SKIP() << "with high-DPI scaling on, the window is scaled as a whole";
    }
    // Compared with a window started now on the first screen, given the second one's DPI.
    screens.set({second, second});
    settle();
    expectAsAWindowStartedNow();

    // From now on the window follows the DPI of the screen it is on.
    const int changed = before * 3 / 2;
    screens.set({second, changed});
    settle();
    ASSERT_EQ(window->logicalDpiY(), changed);
    expectEveryCaptionFits();
    screens.set({changed, changed});
    settle();
    expectAsAWindowStartedNow();
}

TEST_F(FontChangeTest, ANewApplicationFont) {
    startWithValues();
    QFont bold = QApplication::font();
    bold.setBold(true);
    QApplication::setFont(bold);
    settle();
    ASSERT_TRUE(window->font().bold());
    expectAsAWindowStartedNow();
}

}  // namespace
}  // namespace ombrel::testing
