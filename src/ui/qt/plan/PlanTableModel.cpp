#include "ui/qt/plan/PlanTableModel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "calendar/TurnCalendar.h"
#include "ui/AccessibleText.h"
#include "ui/PlanText.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

PlanTableModel::PlanTableModel(std::span<const std::string> turnDates, QObject* parent)
    : QAbstractTableModel(parent), turnDates_(turnDates) {}

void PlanTableModel::showPlan(const std::optional<FinishPlan>& plan, bool outOfDate) {
    beginResetModel();
    plan_ = plan;
    outOfDate_ = outOfDate;
    endResetModel();
}

QModelIndexList PlanTableModel::widestCells(int column) const {
    QModelIndexList cells;
    qsizetype longest = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, column);
        if (const qsizetype length = data(cell, Qt::DisplayRole).toString().size();
            length > longest) {
            longest = length;
            cells = {cell};
        }
    }
    if (plan_ && column > 0) {
        if (const std::optional<int16_t> best =
                plan_->conditions[static_cast<std::size_t>(column - 1)].bestTurn) {
            cells.append(index(*best - plan_->firstTurn, column));
        }
    }
    return cells;
}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !plan_) {
        return 0;
    }
    return kLastTurn - plan_->firstTurn + 1;
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + kVictoryConditions;
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
    if (!plan_ || !index.isValid()) {
        return {};
    }
    const int turn = plan_->firstTurn + index.row();
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            return toQString(turnDates_[static_cast<std::size_t>(turn)]);
        }
    } else {
        const auto row = static_cast<std::size_t>(index.column() - 1);
        const std::string estimate = planEstimateText(*plan_, row, turn);
        const bool best = plan_->conditions[row].bestTurn == turn;
        switch (role) {
            case Qt::DisplayRole:
                return estimate.empty() ? QString(QChar(kNoEstimate)) : toQString(estimate);
            case Qt::AccessibleTextRole:
                return estimate.empty() ? QStringLiteral("no estimate")
                       : best           ? toQString(estimate) + QStringLiteral(", best")
                                        : toQString(estimate);
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::FontRole:
                if (best) {
                    QFont font;
                    font.setBold(true);
                    return font;
                }
                break;
            default:
                break;
        }
    }
    if (role == Qt::ForegroundRole && outOfDate_) {
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    }
    return {};
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > kVictoryConditions) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return section == 0
                   ? QStringLiteral("Finish date")
                   : toQString(writtenConditionName(static_cast<std::size_t>(section - 1)));
    }
    if (role == Qt::AccessibleTextRole && section > 0) {
        return toQString(std::string(spokenConditionName(static_cast<std::size_t>(section - 1))));
    }
    return {};
}

}  // namespace ombrel
