#include "ui/qt/plan/PlanWindow.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/OmbrelProgram.h"
#include "ui/PlanText.h"
#include "ui/qt/plan/PlanChart.h"
#include "ui/qt/plan/PlanTableModel.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

PlanWindow::PlanWindow(QWidget& owner, const OmbrelProgram& program)
    : SecondaryWindow(owner),
      program_(program),
      status_(new QLabel(this)),
      views_(new QTabWidget(this)),
      chart_(new PlanChart(program.code.TurnDates, views_)),
      table_(new PlanTableModel(program.code.TurnDates, this)),
      tableView_(new QTableView(views_)),
      readout_(new QLabel(this)) {
    setObjectName(QStringLiteral("plan"));
    setWindowTitle(QStringLiteral("Ombrel Finish Plan"));

    status_->setObjectName(QStringLiteral("planStatus"));
    status_->setWordWrap(true);
    readout_->setObjectName(QStringLiteral("planReadout"));
    readout_->setWordWrap(true);
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readout_->setAccessibleName(QStringLiteral("Finish date under the cursor"));

    tableView_->setObjectName(QStringLiteral("planTable"));
    tableView_->setModel(table_);
    tableView_->verticalHeader()->hide();
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_->setAccessibleName(QStringLiteral("Finish plan table"));
    tableView_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    views_->setObjectName(QStringLiteral("planViews"));
    views_->addTab(chart_, QStringLiteral("C&hart"));
    views_->addTab(tableView_, QStringLiteral("&Table"));

    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("planCopy"));
    copy->setToolTip(
        QStringLiteral("Puts the plan on the clipboard as a table for a spreadsheet "
                       "(Ctrl+C)"));
    auto* save = new QPushButton(QStringLiteral("&Save as PNG\u2026"), this);
    save->setObjectName(QStringLiteral("planSave"));
    save->setToolTip(QStringLiteral("Saves the chart as a PNG picture (Ctrl+S)"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("planClose"));
    close->setToolTip(QStringLiteral("Closes the plan (Esc)"));
    connect(copy, &QPushButton::clicked, this, &PlanWindow::copy);
    connect(save, &QPushButton::clicked, this, &PlanWindow::saveChartAs);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The whole plan, wherever the focus is but in the table, which copies its current cell.
    new QShortcut(QKeySequence::Copy, this, this, &PlanWindow::copy);
    new QShortcut(QKeySequence::Save, this, this, &PlanWindow::saveChartAs);

    connect(chart_, &PlanChart::cursorMoved, this, [this] {
        // Lines break between a condition's name and value pairs, not inside one.
        QStringList pairs = chart_->readout();
        for (QString& pair : pairs) {
            pair.replace(QLatin1Char(' '), QChar(0x00A0));
        }
        readout_->setText(pairs.join(QStringLiteral("   ")));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(views_, 1);
    layout->addWidget(readout_);
    layout->addLayout(buttons);

    setFocusProxy(chart_);
    refresh();
    // As large as the chart would like, within the screen it opens on.
    const QSize room = owner.screen()->availableGeometry().size() * 9 / 10;
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
}

void PlanWindow::refresh() {
    const bool outOfDate = program_.resultsOutOfDate();
    if (program_.calculationCount() == shownCalculation_ && outOfDate == shownOutOfDate_) {
        return;
    }
    shownCalculation_ = program_.calculationCount();
    shownOutOfDate_ = outOfDate;

    const FinishPlan* plan = program_.finishPlan();
    PlanChart::Shown shown;
    if (plan != nullptr) {
        shown.plan = *plan;
        const std::optional<CalculationInputs> inputs = program_.shownInputs();
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            shown.pickedTurns[row] = inputs->finishTurns[row];
        }
    }
    shown.outOfDate = outOfDate;
    table_->showPlan(shown.plan, outOfDate);
    fitTableColumns();

    QString status;
    QStringList bests;
    if (plan == nullptr) {
        status = QStringLiteral(
            "Press Calculate first: the plan shows the estimates of the last "
            "calculation for every finish date.");
    } else {
        const std::span<const std::string> dates = program_.code.TurnDates;
        for (const std::string& line : bestFinishes(*plan, shown.pickedTurns, dates)) {
            bests.append(toQString(line));
        }
        status = QStringLiteral("The last calculation's estimates for every finish date from %1.")
                     .arg(toQString(dates[static_cast<std::size_t>(plan->firstTurn)]));
        if (outOfDate) {
            status = QStringLiteral("Out of date: an input has changed since Calculate. ") + status;
        }
    }
    status_->setText(status);
    chart_->setAccessibleDescription(bests.join(QStringLiteral(". ")));
    chart_->showPlan(std::move(shown));
    if (plan == nullptr) {
        readout_->clear();
    }
}

// Each column as wide as its widest cell, measured on the few cells that can be widest: letting
// the view measure every cell of 541 rows costs more than the whole plan.
void PlanWindow::fitTableColumns() {
    QHeaderView& header = *tableView_->horizontalHeader();
    QStyleOptionViewItem option;
    option.initFrom(tableView_);
    for (int column = 0; column < table_->columnCount(); ++column) {
        int width = header.sectionSizeHint(column);
        for (const QModelIndex& cell : table_->widestCells(column)) {
            width = std::max(width, tableView_->itemDelegate()->sizeHint(option, cell).width());
        }
        header.resizeSection(column, width);
    }
}

QString PlanWindow::status() const {
    return status_->text();
}

QString PlanWindow::readout() const {
    return QString(readout_->text()).replace(QChar(0x00A0), QLatin1Char(' '));
}

void PlanWindow::copy() {
    if (const FinishPlan* plan = program_.finishPlan()) {
        QGuiApplication::clipboard()->setText(toQString(planTable(*plan, program_.code.TurnDates)));
    }
}

bool PlanWindow::saveChart(const QString& path) {
    return chart_->grab().save(path, "PNG");
}

void PlanWindow::saveChartAs() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save the chart"),
                                                      QStringLiteral("ombrel-plan.png"),
                                                      QStringLiteral("PNG pictures (*.png)"));
    if (!path.isEmpty() && !saveChart(path)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The chart could not be saved as %1.").arg(path));
    }
}

// Opened, the plan shows the chart with its cursor under the keys.
void PlanWindow::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    views_->setCurrentWidget(chart_);
    chart_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ombrel
