// The finish plan's window: built only when first opened, opened from the main window by F2 and
// by its button, a chart whose cursor the keys move and whose readout says the date and the six
// estimates there, Copy as tab-separated text, and a window that follows the main one (a new
// plan after Calculate, "Out of date" after an input changes). Every text the chart draws lies
// whole inside it and on no other, in each of the states below; CTest runs this also at twice
// the scale, without Liberation Sans and at a logical DPI of 144. With OMBREL_PLAN_SCREENSHOTS
// set to a folder, the states are saved there as pictures.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "calendar/TurnCalendar.h"
#include "ui/PlanText.h"
#include "ui/qt/plan/PlanChart.h"
#include "ui/qt/plan/PlanTableModel.h"
#include "ui/qt/plan/PlanWindow.h"

namespace ombrel::testing {
namespace {

class PlanWindowTest : public WindowFixture {
  protected:
    // A base score of 3000 growing by 2% of it each turn from 1870 AD: later finishes pay best.
    void calculateRisingPlan() {
        model().ddTurn.userPick(400);
        model().txtScore.setText("3000");
        model().txtOvrGrowth.setText("0.02");
        model().cmdCalc.click();
        window->refresh();
    }

    PlanWindow& openWithF2() {
        focus("ddTurn");
        press(Qt::Key_F2);
        PlanWindow& plan = window->planWindow();
        EXPECT_TRUE(becomesActive(plan));
        return plan;
    }

    // A window of the main one counts as active with it: wait for the window itself.
    static bool becomesActive(QWidget& shown) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown; });
    }

    // Each text the chart draws lies whole inside it, and none covers another; the texts above
    // and below the chart have the lines they need.
    static void expectTextsFit(const PlanChart& chart) {
        QApplication::processEvents();
        for (const char* name : {"planStatus", "planReadout"}) {
            SCOPED_TRACE(name);
            const auto* label = chart.window()->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr);
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
        const std::vector<PlanChart::DrawnText> texts = chart.drawnTexts();
        ASSERT_FALSE(texts.empty());
        const QRectF inside(chart.rect());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i].text.toStdString());
            EXPECT_TRUE(inside.contains(texts[i].place)) << "drawn outside the chart";
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(texts[i].place.intersects(texts[j].place))
                    << "covers " << texts[j].text.toStdString();
            }
        }
    }

    // Every cell of the table is as narrow as its column or narrower: none is shown cut.
    static void expectTableCellsWhole(PlanWindow& plan) {
        auto* view = plan.findChild<QTableView*>("planTable");
        ASSERT_NE(view, nullptr);
        QStyleOptionViewItem option;
        option.initFrom(view);
        const QAbstractItemModel& table = *view->model();
        for (int column = 0; column < table.columnCount(); ++column) {
            for (int row = 0; row < table.rowCount(); ++row) {
                const QModelIndex cell = table.index(row, column);
                ASSERT_LE(view->itemDelegate()->sizeHint(option, cell).width(),
                          view->columnWidth(column))
                    << table.data(cell).toString().toStdString() << " in column " << column;
            }
        }
    }

    static void saveScreenshot(QWidget& shown, const char* name) {
        const QString folder = qEnvironmentVariable("OMBREL_PLAN_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QApplication::processEvents();  // the layout follows a new text
            EXPECT_TRUE(shown.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
        }
    }
};

TEST_F(PlanWindowTest, IsBuiltOnlyWhenFirstOpened) {
    start();
    EXPECT_EQ(window->findChild<QWidget*>("plan"), nullptr);
    EXPECT_EQ(program->finishPlan(), nullptr);
    // Before any calculation it says what to do.
    PlanWindow& plan = openWithF2();
    EXPECT_TRUE(plan.status().startsWith("Press Calculate first"));
    EXPECT_EQ(plan.table().rowCount(), 0);
    EXPECT_EQ(plan.chart().cursorTurn(), -1);
    expectTextsFit(plan.chart());
    saveScreenshot(plan, "before-calculate.png");
    // Esc closes the plan and leaves the program running.
    press(Qt::Key_Escape);
    EXPECT_FALSE(plan.isVisible());
    EXPECT_TRUE(window->isVisible());
    // The button opens it again, and Enter on the focused button does too.
    window->activateWindow();
    ASSERT_TRUE(becomesActive(*window));
    QTest::mouseClick(widget("cmdPlan"), Qt::LeftButton);
    EXPECT_TRUE(becomesActive(plan));
    plan.close();
    window->activateWindow();
    ASSERT_TRUE(becomesActive(*window));
    focus("cmdPlan");
    press(Qt::Key_Return);
    EXPECT_TRUE(becomesActive(plan));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(model().lblConquestScore.caption(), "");  // Enter opened the plan, no Calculate
}

TEST_F(PlanWindowTest, KeysMoveTheCursorAndItsReadoutCopyGivesTheTable) {
    start();
    calculateRisingPlan();
    PlanWindow& plan = openWithF2();
    PlanChart& chart = plan.chart();
    ASSERT_EQ(QApplication::focusWidget(), &chart);
    EXPECT_EQ(chart.cursorTurn(), 400);
    const auto turnAfter = [&](Qt::Key key) {
        press(key);
        return chart.cursorTurn();
    };
    EXPECT_EQ(turnAfter(Qt::Key_Right), 401);
    EXPECT_EQ(turnAfter(Qt::Key_PageUp), 411);
    EXPECT_EQ(turnAfter(Qt::Key_Left), 410);
    EXPECT_EQ(turnAfter(Qt::Key_PageDown), 400);
    EXPECT_EQ(turnAfter(Qt::Key_Left), 400);  // not before the current turn
    EXPECT_EQ(turnAfter(Qt::Key_End), kLastTurn);
    EXPECT_EQ(turnAfter(Qt::Key_Right), kLastTurn);
    EXPECT_EQ(turnAfter(Qt::Key_Home), 400);
    press(Qt::Key_Right);

    // The readout, on screen and to a screen reader, says the date and the six estimates.
    const FinishPlan& planned = *program->finishPlan();
    const std::string spaceAt1872 = planEstimateText(planned, 5, 401);
    EXPECT_TRUE(plan.readout().startsWith("Finish date 1872 AD"));
    EXPECT_TRUE(plan.readout().contains(QString::fromStdString("Space Race: " + spaceAt1872)));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Finish plan chart");
    // Spoken, "Cutural 100k" is "Cultural 100K".
    EXPECT_EQ(accessible->text(QAccessible::Value),
              chart.readout().join(", ").replace("Cutural 100k", "Cultural 100K"));
    EXPECT_TRUE(accessible->text(QAccessible::Description)
                    .contains("Space Race: best finish 2050 AD, " +
                              QString::fromStdString(planEstimateText(planned, 5, kLastTurn))));

    // Pointing at a date under the axis moves the cursor there: at the first one after the
    // cursor's, which lies on the screen however large the chart is.
    const std::vector<PlanChart::DrawnText> texts = chart.drawnTexts();
    const std::vector<std::string>& dates = program->code.TurnDates;
    std::optional<std::pair<int, QPointF>> pointed;
    for (const PlanChart::DrawnText& text : texts) {
        const auto date = std::ranges::find(dates, text.text.toStdString());
        const int turn = static_cast<int>(date - dates.begin());
        if (date != dates.end() && turn > chart.cursorTurn() &&
            (!pointed || turn < pointed->first)) {
            pointed = {turn, text.place.center()};
        }
    }
    ASSERT_TRUE(pointed);
    // (A widget's mouseMove only moves the cursor, which the offscreen platform has not.)
    QTest::mouseMove(plan.windowHandle(), chart.mapTo(&plan, pointed->second.toPoint()));
    EXPECT_EQ(chart.cursorTurn(), pointed->first);
    EXPECT_TRUE(plan.readout().startsWith(
        QString::fromStdString("Finish date " + dates[static_cast<std::size_t>(pointed->first)])));

    // Ctrl+C copies the whole plan as a table for a spreadsheet.
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, QString::fromStdString(planTable(planned, program->code.TurnDates)));
    const QStringList rows = copied.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + 141);
    EXPECT_EQ(rows[0],
              "Finish date\tConquest\tCultural 20K\tCutural 100k\tDiplomatic\tDomination\t"
              "Space Race");
    EXPECT_TRUE(rows[1].startsWith(
        QString::fromStdString("1870 AD\t" + model().lblConquestScore.caption() + "\t")));
    expectTextsFit(chart);
    saveScreenshot(plan, "rising.png");
}

TEST_F(PlanWindowTest, FollowsTheMainWindow) {
    start();
    calculateRisingPlan();
    PlanWindow& plan = openWithF2();
    const PlanTableModel& table = plan.table();
    ASSERT_EQ(table.rowCount(), kLastTurn - 400 + 1);
    EXPECT_FALSE(plan.status().startsWith("Out of date"));
    // The best finish is the last date, in bold; the table shows the labels' value at the
    // finish date picked, 1870 AD here.
    const QModelIndex last = table.index(table.rowCount() - 1, 6);
    EXPECT_TRUE(table.data(last, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(table.data(table.index(0, 6), Qt::DisplayRole).toString(),
              QString::fromStdString(model().lblSpaceScore.caption()));
    expectTableCellsWhole(plan);

    // An input changes: the same plan, said to be out of date.
    model().txtScore.setText("30000");
    window->refresh();
    EXPECT_TRUE(plan.status().startsWith("Out of date"));
    EXPECT_TRUE(plan.chart().shown().outOfDate);
    EXPECT_EQ(table.rowCount(), kLastTurn - 400 + 1);
    expectTextsFit(plan.chart());
    saveScreenshot(plan, "out-of-date.png");

    // Calculate again: a new plan, with turns where the score leaves 32 bits (none past 1875 AD
    // for a score that grows by 2000 a turn from 200000).
    model().txtScore.setText("200000");
    model().txtOvrGrowth.setText("0.01");
    model().cmdCalc.click();
    window->refresh();
    EXPECT_FALSE(plan.status().startsWith("Out of date"));
    EXPECT_EQ(table.data(table.index(8, 1), Qt::DisplayRole).toString(),
              QString(QChar(PlanTableModel::kNoEstimate)));
    EXPECT_EQ(table.data(table.index(8, 1), Qt::AccessibleTextRole).toString(), "no estimate");
    expectTextsFit(plan.chart());
    expectTableCellsWhole(plan);
    saveScreenshot(plan, "refused-turns.png");
}

TEST_F(PlanWindowTest, FitsTheScreen) {
    start();
    calculateRisingPlan();
    PlanWindow& plan = openWithF2();
    const QSize available = plan.screen()->availableGeometry().size();
    if (plan.minimumSizeHint().boundedTo(available) == plan.minimumSizeHint()) {
        EXPECT_LE(plan.frameGeometry().width(), available.width());
        EXPECT_LE(plan.frameGeometry().height(), available.height());
    }
    // At its smallest size too, where a user may shrink it.
    plan.resize(plan.minimumSizeHint());
    QApplication::processEvents();
    expectTextsFit(plan.chart());
}

}  // namespace
}  // namespace ombrel::testing
