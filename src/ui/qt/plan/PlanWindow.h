#pragma once
// The finish plan in a window of its own: for each victory condition, the estimate at every
// finish date from the current turn on, as a chart and as a table, the best finish of each
// marked, with what to do before there is a plan ("Press Calculate first") and a plain
// "Out of date" once an input has changed since the calculation. Copy puts the table on the
// clipboard as tab-separated text; the chart can be saved as a PNG picture.
//
// It follows the main window through refresh(), which reads the plan and whether it is out of
// date from the program: the model holds the plan, this window only shows it. The main window
// builds it when it is first opened, so the program's start pays nothing for it.

#include <QWidget>

#include <cstdint>
#include <limits>
#include "ui/qt/shared/SecondaryWindow.h"

class QLabel;
class QTabWidget;
class QTableView;

namespace ombrel {

class OmbrelProgram;
class PlanChart;
class PlanTableModel;

class PlanWindow : public SecondaryWindow {
  public:
    // A window of `owner`'s, closed with it, showing the plan of `program`, which must outlive it.
    PlanWindow(QWidget& owner, const OmbrelProgram& program);

    // Shows the program's plan as it stands now; cheap when nothing has changed.
    void refresh();

    PlanChart& chart() { return *chart_; }
    const PlanTableModel& table() const { return *table_; }
    // What the window says above the chart: what to do, or that the plan is out of date.
    QString status() const;
    // The cursor's date and the six estimates there, as the line under the chart shows them.
    QString readout() const;

    // Puts the plan on the clipboard as tab-separated text, ready for a spreadsheet.
    void copy();
    // Saves the chart as it is drawn now; false when the file cannot be written.
    bool saveChart(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void saveChartAs();
    void fitTableColumns();

    const OmbrelProgram& program_;
    QLabel* status_;
    QTabWidget* views_;
    PlanChart* chart_;
    PlanTableModel* table_;
    QTableView* tableView_;
    QLabel* readout_;
    static constexpr std::uint64_t kNothingShown = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t shownCalculation_ = kNothingShown;
    bool shownOutOfDate_ = false;
};

}  // namespace ombrel
