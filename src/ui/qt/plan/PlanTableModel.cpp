/*
 * Serves a finish plan to Qt's item views as a table, with a row for each finish turn from the
 * plan's first to kLastTurn and a column for each victory condition. showPlan replaces the plan
 * and resets the model; until it gets one, the table has no rows. Cells and date headers both go
 * through turnOf to get from a table row to a turn, and their wording comes from the shared plan
 * text functions.
 */
#include "ui/qt/plan/PlanTableModel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <limits>

#include "calendar/TurnCalendar.h"
#include "ui/AccessibleText.h"
#include "ui/PlanText.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

// The dates are held as a span, not copied, so the strings must outlive the model.
PlanTableModel::PlanTableModel(std::span<const std::string> turnDates, QObject* parent)
    : QAbstractTableModel(parent), turnDates_(turnDates) {}

void PlanTableModel::showPlan(const std::optional<FinishPlan>& plan, bool outOfDate) {
    // The number of rows depends on the plan, so both members change inside the reset, after which
    // views ask for everything anew.
    beginResetModel();
    plan_ = plan;
    outOfDate_ = outOfDate;
    endResetModel();
}

int PlanTableModel::turnOf(int row) const {
    return plan_ && row >= 0 && row < rowCount() ? plan_->firstTurn + row : -1;
}

// The inverse of turnOf: with a first turn of 10, turn 12 is row 2, and turn 9 gives -1.
int PlanTableModel::rowOf(int turn) const {
    return plan_ && turn >= plan_->firstTurn && turn <= kLastTurn ? turn - plan_->firstTurn : -1;
}

QStringList PlanTableModel::widestTexts() {
    return {toQString(planGapText(PlanGap::Beyond32Bits)),
            toQString(planGapText(PlanGap::RatioOverTurn0))};
}

// The minimum has ten digits and a sign, one character more than the maximum.
QStringList PlanTableModel::widestBoldTexts() {
    // An estimate is a share term of 32 bits and a finish term of a few thousand.
    return {QString::number(std::numeric_limits<int32_t>::min()) + toQString(kAtLimitMark)};
}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !plan_) {
        return 0;
    }
    // Both end turns have a row, hence the 1.
    return kLastTurn - plan_->firstTurn + 1;
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kVictoryConditions;
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
    if (!plan_ || !index.isValid()) {
        return {};
    }
    const int turn = turnOf(index.row());
    // A plan's row is a condition, which is the table's column.
    const auto row = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return toQString(planCellText(*plan_, row, turn).shown);
        case Qt::AccessibleTextRole:
            return toQString(planCellText(*plan_, row, turn).spoken);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return toQString(planCellToolTip(*plan_, row, turn));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            // An empty bestTurn equals no turn, so a condition without a best finish gets no bold
            // cell.
            if (plan_->conditions[row].bestTurn == turn) {
                QFont font;
                font.setBold(true);
                return font;
            }
            if (plan_->gap(row, turn) != PlanGap::None) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::ForegroundRole:
            if (outOfDate_ || plan_->gap(row, turn) != PlanGap::None) {
                return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            }
            return {};
        default:
            return {};
    }
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        const int turn = turnOf(section);
        if (turn >= 0 && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
            // Dates are indexed by turn, not by table row; the check above keeps -1 from becoming
            // a huge index.
            return toQString(turnDates_[static_cast<std::size_t>(turn)]);
        }
        if (turn >= 0 && role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    if (section < 0 || section >= kVictoryConditions) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const auto row = static_cast<std::size_t>(section);
    if (role == Qt::DisplayRole) {
        return toQString(writtenConditionName(row));
    }
    if (role == Qt::AccessibleTextRole) {
        return toQString(std::string(spokenConditionName(row)));
    }
    return {};
}

}  // namespace ombrel
