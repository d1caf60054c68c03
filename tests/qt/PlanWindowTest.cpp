// The finish plan's window: built only when first opened, opened from the main window by F2 and
// by its button, a chart whose cursor the keys move and whose readout says the date and the six
// estimates there, a table whose current row is that cursor, zoom, Copy as tab-separated text
// and Save as a captioned picture, keys that never trap the focus, and a window that follows the
// main one (a new plan after Calculate, "Out of date" after an input changes). Every text the
// chart draws lies whole inside it and on no other, and every cell of the table is whole, in
// each of the states below; CTest runs this also at one and a half and twice the scale, without
// Liberation Sans and at a logical DPI of 144. With OMBREL_PLAN_SCREENSHOTS set to a folder, the
// states are saved there as pictures.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OffscreenScreens.h"
#include "WindowFixture.h"
#include "calendar/TurnCalendar.h"
#include "ui/PlanText.h"
#include "ui/qt/help/HelpWindow.h"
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

    // Every cell of the table, less the pixel its grid line takes, and every header in the bold
    // of the current row and column, is as narrow as its column or narrower: none is shown cut.
    static void expectTableCellsWhole(PlanWindow& plan) {
        QTableView& view = plan.tableView();
        QStyleOptionViewItem option;
        option.initFrom(&view);
        const QAbstractItemModel& table = *view.model();
        const auto headerWidth = [&](const QHeaderView& header, const QString& text) {
            QStyleOptionHeader headerOption;
            headerOption.initFrom(&header);
            headerOption.text = text;
            headerOption.orientation = header.orientation();
            QFont bold = header.font();
            bold.setBold(true);
            headerOption.fontMetrics = QFontMetrics(bold);
            return view.style()
                ->sizeFromContents(QStyle::CT_HeaderSection, &headerOption, QSize(), &header)
                .width();
        };
        for (int column = 0; column < table.columnCount(); ++column) {
            const QString name = table.headerData(column, Qt::Horizontal).toString();
            EXPECT_LE(headerWidth(*view.horizontalHeader(), name), view.columnWidth(column))
                << name.toStdString();
            for (int row = 0; row < table.rowCount(); ++row) {
                const QModelIndex cell = table.index(row, column);
                ASSERT_LE(view.itemDelegate()->sizeHint(option, cell).width() + 1,
                          view.columnWidth(column))
                    << table.data(cell).toString().toStdString() << " in column " << column;
            }
        }
        for (int row = 0; row < table.rowCount(); ++row) {
            const QString date = table.headerData(row, Qt::Vertical).toString();
            ASSERT_LE(headerWidth(*view.verticalHeader(), date), view.verticalHeader()->width())
                << date.toStdString();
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
    // Before any calculation it says what to do, also to a screen reader, and has nothing to
    // copy or save.
    PlanWindow& plan = openWithF2();
    EXPECT_TRUE(plan.status().startsWith("Press Calculate first"));
    EXPECT_EQ(plan.table().rowCount(), 0);
    EXPECT_EQ(plan.chart().cursorTurn(), -1);
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&plan.chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->text(QAccessible::Name), "Finish plan chart: Press Calculate first");
    EXPECT_TRUE(chart->text(QAccessible::Description).startsWith("Press Calculate first"));
    EXPECT_FALSE(plan.findChild<QPushButton*>("planCopy")->isEnabled());
    EXPECT_FALSE(plan.findChild<QPushButton*>("planSave")->isEnabled());
    QApplication::clipboard()->setText("kept");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    expectTextsFit(plan.chart());
    saveScreenshot(plan, "before-calculate.png");

    // F1 opens the help at the finish plan.
    press(Qt::Key_F1);
    const HelpWindow* help = window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(becomesActive(const_cast<HelpWindow&>(*help)));
    EXPECT_EQ(help->sectionShown(), HelpWindow::kFinishPlanSection);
    press(Qt::Key_Escape);
    plan.activateWindow();
    ASSERT_TRUE(becomesActive(plan));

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
    // Opened, the window is no taller than its layout asks for: no empty lines kept from a
    // readout measured before the window had its width.
    QApplication::processEvents();
    EXPECT_LE(plan.height(), std::max(plan.sizeHint().height(), plan.heightForWidth(plan.width())));
    const auto turnAfter = [&](Qt::Key key) {
        press(key);
        return chart.cursorTurn();
    };
    EXPECT_EQ(turnAfter(Qt::Key_Right), 401);
    // Page Down goes to later dates, as the table lists them.
    EXPECT_EQ(turnAfter(Qt::Key_PageDown), 411);
    EXPECT_EQ(turnAfter(Qt::Key_Left), 410);
    EXPECT_EQ(turnAfter(Qt::Key_PageUp), 400);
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
    QAccessibleInterface* readout =
        QAccessible::queryAccessibleInterface(plan.findChild<QLabel*>("planReadout"));
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->text(QAccessible::Name), "Finish date under the cursor");
    EXPECT_EQ(readout->text(QAccessible::Value), plan.readout());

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

    // Ctrl+C copies the whole plan as a table for a spreadsheet, and says so.
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, QString::fromStdString(planTable(planned, program->code.TurnDates)));
    EXPECT_EQ(plan.message(), QString::fromStdString(planCopiedText(planned, false)));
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

// Tab and Shift+Tab go from control to control and never stay in the table or the chart; the
// tabs are a stop of their own, and Ctrl+Tab and Ctrl+Page Down turn the page from anywhere.
// The table's current row is the chart's cursor, both ways.
TEST_F(PlanWindowTest, TheKeyboardGoesEverywhereAndTheTableFollowsTheCursor) {
    start();
    calculateRisingPlan();
    PlanWindow& plan = openWithF2();
    QTableView& table = plan.tableView();
    auto* views = plan.findChild<QTabWidget*>("planViews");
    ASSERT_EQ(focusName(), "planChart");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), views->tabBar());
    press(Qt::Key_Right);  // the tab bar turns the page
    EXPECT_EQ(views->currentWidget(), &table);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "planTable");
    press(Qt::Key_Down);
    press(Qt::Key_PageDown);  // later dates, as in the chart
    const int row = table.currentIndex().row();
    EXPECT_GT(row, 1);
    EXPECT_EQ(plan.chart().cursorTurn(), 400 + row);
    EXPECT_TRUE(plan.readout().startsWith(QString::fromStdString(
        "Finish date " + program->code.TurnDates[static_cast<std::size_t>(400 + row)])));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "planCopy");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "planTable");
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(views->currentWidget(), &plan.chart());
    EXPECT_EQ(focusName(), "planChart");
    press(Qt::Key_End);
    EXPECT_EQ(table.currentIndex().row(), kLastTurn - 400);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(views->currentWidget(), &table);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "planCopy");
    // After the last button the focus comes round to the tabs, as Shift+Tab reaches them.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "planClose");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), views->tabBar());
}

// + and - zoom into the dates about the cursor, 0 shows them all, and so do the wheel and a
// drag; the estimate axis fits the estimates in view, so a value far above the rest does not
// flatten them.
TEST_F(PlanWindowTest, ZoomFitsTheEstimatesInView) {
    start();
    // From 4000 BC, 3000 growing by 2% of it: space race pays 567636 at 3950 BC and a few
    // thousand from the turn after, while every other estimate stays below 36000.
    model().ddTurn.userPick(0);
    model().txtScore.setText("3000");
    model().txtOvrGrowth.setText("0.02");
    model().cmdCalc.click();
    window->refresh();
    PlanWindow& plan = openWithF2();
    PlanChart& chart = plan.chart();
    const double whole = chart.layout().highest;
    EXPECT_GT(whole, 500000);
    press(Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Plus);
    }
    EXPECT_EQ(chart.view().to(), kLastTurn);
    EXPECT_LT(chart.view().to() - chart.view().from(), 100);
    EXPECT_LT(chart.layout().highest, 40000);
    EXPECT_TRUE(std::ranges::any_of(chart.drawnTexts(), [](const PlanChart::DrawnText& text) {
        return text.text.endsWith("(zoomed; 0 shows all)");
    }));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains("(zoomed; 0 shows all)"));
    expectTextsFit(chart);
    saveScreenshot(plan, "zoomed.png");
    press(Qt::Key_0);
    EXPECT_FALSE(chart.view().zoomed());
    EXPECT_EQ(chart.layout().highest, whole);
    press(Qt::Key_Minus);
    EXPECT_FALSE(chart.view().zoomed());

    // A drag across the dates zooms to those between its ends.
    const PlanChartLayout& layout = chart.layout();
    const QPoint from =
        chart.mapTo(&plan, QPointF(layout.x(100), layout.plot.center().y()).toPoint());
    const QPoint to =
        chart.mapTo(&plan, QPointF(layout.x(200), layout.plot.center().y()).toPoint());
    QTest::mousePress(plan.windowHandle(), Qt::LeftButton, {}, from);
    QTest::mouseMove(plan.windowHandle(), to);
    QTest::mouseRelease(plan.windowHandle(), Qt::LeftButton, {}, to);
    EXPECT_NEAR(chart.view().from(), 100, 1);
    EXPECT_NEAR(chart.view().to(), 200, 1);
    // The wheel zooms out about the pointer.
    QWheelEvent wheel(QPointF(to), QPointF(chart.mapToGlobal(to)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    EXPECT_GT(chart.view().to() - chart.view().from(), 150);
}

// The saved picture carries a title and what the plan was worked out from, and no cursor;
// ".png" goes on a name without a suffix; the status line says where it went, or why not.
TEST_F(PlanWindowTest, SavedChartHasItsCaptionAndNoCursor) {
    start();
    calculateRisingPlan();
    PlanWindow& plan = openWithF2();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("rising");
    ASSERT_TRUE(plan.saveChart(path));
    const QString saved = path + ".png";
    EXPECT_TRUE(plan.message().startsWith("Saved the chart as "));
    EXPECT_TRUE(plan.message().endsWith(QDir::toNativeSeparators(saved)));
    QImageReader reader(saved);
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    const QString game =
        QString::fromStdString(model().ddGame.itemText(model().ddGame.selectedIndex()));
    EXPECT_EQ(picture.text("Title"), "Ombrel finish plan: " + game);
    EXPECT_TRUE(
        picture.text("Description").startsWith("From 1870 AD, base score 3000, growth rate 0.02"))
        << picture.text("Description").toStdString();
    // Wherever the cursor is, the same picture.
    press(Qt::Key_End);
    EXPECT_EQ(plan.chartPicture(), picture.convertToFormat(plan.chartPicture().format()));

    // Out of date, the caption says so.
    model().txtScore.setText("3001");
    window->refresh();
    EXPECT_TRUE(plan.chartPicture().text("Description").contains("Out of date"));

    // A folder that is not there: the status line names the file and why.
    const QString nowhere = folder.filePath("missing/plan.png");
    EXPECT_FALSE(plan.saveChart(nowhere));
    EXPECT_TRUE(plan.message().startsWith("The chart could not be saved as " +
                                          QDir::toNativeSeparators(nowhere) + ": "));
    EXPECT_GT(
        plan.message().size(),
        ("The chart could not be saved as " + QDir::toNativeSeparators(nowhere) + ": ").size());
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
    const QModelIndex last = table.index(table.rowCount() - 1, 5);
    EXPECT_TRUE(table.data(last, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(table.data(table.index(0, 5), Qt::DisplayRole).toString(),
              QString::fromStdString(model().lblSpaceScore.caption()));
    EXPECT_EQ(table.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "1870 AD");
    expectTableCellsWhole(plan);

    // An input changes: the same plan, said to be out of date, on screen, to a screen reader
    // and in what Copy gives.
    model().txtScore.setText("30000");
    window->refresh();
    EXPECT_TRUE(plan.status().startsWith("Out of date"));
    EXPECT_TRUE(plan.chart().shown().outOfDate);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&plan.chart())
                    ->text(QAccessible::Description)
                    .startsWith("Out of date"));
    EXPECT_EQ(plan.findChild<QLabel*>("planReadout")->foregroundRole(), QPalette::PlaceholderText);
    EXPECT_EQ(table.rowCount(), kLastTurn - 400 + 1);
    plan.copy();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Out of date"));
    expectTextsFit(plan.chart());
    saveScreenshot(plan, "out-of-date.png");

    // Calculate again: a new plan, with turns where the score leaves 32 bits (none past 1884 AD
    // for a score that grows by 2000 a turn from 200000), each saying why, and bests that are
    // only the last date within the limit.
    model().txtScore.setText("200000");
    model().txtOvrGrowth.setText("0.01");
    model().cmdCalc.click();
    window->refresh();
    EXPECT_FALSE(plan.status().startsWith("Out of date"));
    EXPECT_EQ(plan.findChild<QLabel*>("planReadout")->foregroundRole(), QPalette::WindowText);
    EXPECT_EQ(table.data(table.index(8, 0), Qt::DisplayRole).toString(), "beyond the 32-bit limit");
    EXPECT_EQ(table.data(table.index(8, 0), Qt::AccessibleTextRole).toString(),
              "no estimate: beyond the 32-bit limit");
    EXPECT_TRUE(table.data(table.index(8, 0), Qt::ToolTipRole)
                    .toString()
                    .startsWith("Calculate would refuse this finish date: the score grown"));
    EXPECT_TRUE(table.data(table.index(7, 0), Qt::DisplayRole).toString().endsWith(" (limit)"));
    EXPECT_TRUE(std::ranges::any_of(plan.chart().drawnTexts(), [](const auto& text) {
        return text.text.endsWith(" (limit)");
    }));
    EXPECT_FALSE(plan.chart().layout().series[0].cuts.empty());
    expectTextsFit(plan.chart());
    expectTableCellsWhole(plan);
    saveScreenshot(plan, "refused-turns.png");
    plan.findChild<QTabWidget*>("planViews")->setCurrentIndex(1);
    saveScreenshot(plan, "refused-turns-table.png");
}

// At its first size the window lies within the screen and shows every column of the table
// whole, without scrolling sideways; at its smallest every text of the chart still fits. The
// screen is one of 1920 by 1080 at the scale the test runs at.
TEST_F(PlanWindowTest, FitsTheScreen) {
    OffscreenScreens screens;
    if (screens.available()) {
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        screens.setSize(static_cast<int>(1920 * scale), static_cast<int>(1080 * scale));
        QApplication::processEvents();
    }
    start();
    calculateRisingPlan();
    model().txtScore.setText("200000");
    model().txtOvrGrowth.setText("0.01");
    model().cmdCalc.click();
    window->refresh();
    PlanWindow& plan = openWithF2();
    const QSize available = plan.screen()->availableGeometry().size();
    ASSERT_LE(plan.minimumSizeHint().width(), available.width());
    ASSERT_LE(plan.minimumSizeHint().height(), available.height());
    EXPECT_LE(plan.frameGeometry().width(), available.width());
    EXPECT_LE(plan.frameGeometry().height(), available.height());
    plan.findChild<QTabWidget*>("planViews")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(plan.tableView().horizontalScrollBar()->maximum(), 0)
        << "the table scrolls sideways at the window's first size";
    expectTableCellsWhole(plan);
    plan.findChild<QTabWidget*>("planViews")->setCurrentIndex(0);
    // At its smallest size too, where a user may shrink it.
    plan.resize(plan.minimumSizeHint());
    QApplication::processEvents();
    expectTextsFit(plan.chart());
    saveScreenshot(plan, "smallest.png");
}

}  // namespace
}  // namespace ombrel::testing
