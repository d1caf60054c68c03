#pragma once
// The finish plan as a table, for the plan window's table view and for screen readers: one row
// a finish turn, its date and the six estimates ("–" where a turn has none), the best finish of
// each condition in bold, everything drawn in the colour of text not in use while out of date.

#include <QAbstractTableModel>
#include <optional>
#include <span>
#include <string>

#include "estimate/FinishPlan.h"

namespace ombrel {

class PlanTableModel : public QAbstractTableModel {
  public:
    // The text of a cell whose turn has no estimate.
    static constexpr char16_t kNoEstimate = u'\u2013';

    // `turnDates` must outlive the model.
    PlanTableModel(std::span<const std::string> turnDates, QObject* parent);

    // The plan to show; nothing before any calculation.
    void showPlan(const std::optional<FinishPlan>& plan, bool outOfDate);

    // The cells of a column that are widest drawn: its longest text, and the best finish in bold.
    QModelIndexList widestCells(int column) const;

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
