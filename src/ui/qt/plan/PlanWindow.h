#pragma once
// The finish plan in a window of its own: for each victory condition, the estimate at every
// finish date from the current turn on, as a chart and as a table, the best finish of each
// marked, with what to do before there is a plan ("Press Calculate first") and a plain
// "Out of date" once an input has changed since the calculation. The chart's cursor and the
// table's current row are one: the readout under them says the date and the six estimates
// there. Copy puts the table on the clipboard as tab-separated text, Save as PNG the chart with
// a caption of what it was worked out from; a status line says what either did. F1 opens the
// help at the finish plan.
//
// It follows the main window through refresh(), which reads the plan and whether it is out of
// date from the program: the model holds the plan, this window only shows it. The main window
// builds it when it is first opened, so the program's start pays nothing for it.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>

#include "ui/qt/shared/SecondaryWindow.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ombrel {

class OmbrelProgram;
class PlanChart;
class PlanTableModel;

class PlanWindow : public SecondaryWindow {
  public:
    // A window of `owner`'s, closed with it, showing the plan of `program`, which must outlive
    // it; `showHelp` opens the help at the finish plan.
    PlanWindow(QWidget& owner, const OmbrelProgram& program, std::function<void()> showHelp);

    // Shows the program's plan as it stands now; cheap when nothing has changed.
    void refresh();

    PlanChart& chart() { return *chart_; }
    const PlanTableModel& table() const { return *table_; }
    QTableView& tableView() { return *tableView_; }
    // What the window says above the chart: what to do, or that the plan is out of date.
    QString status() const;
    // The cursor's date and the six estimates, as the line under the chart shows them.
    QString readout() const;
    // What the last Copy or Save did, as the status line says it.
    QString message() const;

    // Puts the plan on the clipboard as tab-separated text, ready for a spreadsheet, headed
    // "Out of date" while it is; nothing before any calculation.
    void copy();
    // Saves the chart with its caption as a PNG picture at `path`, with ".png" added to a name
    // without a suffix; says in the status line what it did, and false with why when it could
    // not. The path it wrote, or would have.
    bool saveChart(const QString& path);
    static QString pngPath(const QString& path);
    // The picture Save writes: the chart under its caption, without the cursor.
    QImage chartPicture() const;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void saveChartAs();
    void fitTable();
    void showReadout();
    void keepReadoutHeight();
    void followCursorInTable(int turn);
    void turnPage(int by);
    void say(const QString& message);

    const OmbrelProgram& program_;
    QLabel* status_;
    QTabWidget* views_;
    PlanChart* chart_;
    PlanTableModel* table_;
    QTableView* tableView_;
    QLabel* readout_;
    QLabel* message_;
    QPushButton* copy_;
    QPushButton* save_;
    static constexpr std::uint64_t kNothingShown = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t shownCalculation_ = kNothingShown;
    bool shownOutOfDate_ = false;
    bool following_ = false;  // the table's current row is being moved to the cursor
};

}  // namespace ombrel
