#pragma once
// The finish plan as a table, for the plan window's table view and for screen readers: one row
// a finish turn, headed by its date, and one column a condition. A cell shows the estimate, the
// best finish of each condition in bold (with "(limit)" where it is only the last date within
// the limit), or why the turn has none, with Calculate's refusal in its tooltip; everything is
// drawn in the colour of text not in use while out of date. Its words come from PlanText.

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>
#include <span>
#include <string>

#include "estimate/FinishPlan.h"

namespace ombrel {

class PlanTableModel : public QAbstractTableModel {
  public:
    // `turnDates` must outlive the model.
    PlanTableModel(std::span<const std::string> turnDates, QObject* parent);

    // The plan to show; nothing before any calculation.
    void showPlan(const std::optional<FinishPlan>& plan, bool outOfDate);
    const std::optional<FinishPlan>& plan() const { return plan_; }

    // The finish turn of a row, and the row of a turn; -1 outside the plan.
    int turnOf(int row) const;
    int rowOf(int turn) const;

    // The widest texts a cell of any plan can show, the bold ones apart: each column is made as
    // wide as these and its header, so that no plan's cell is ever cut and the table keeps its
    // width from one plan to the next.
    static QStringList widestTexts();
    static QStringList widestBoldTexts();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::span<const std::string> turnDates_;
    std::optional<FinishPlan> plan_;
    bool outOfDate_ = false;
};

}  // namespace ombrel
