#include "ui/qt/plan/PlanWindow.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/OmbrelProgram.h"
#include "ui/PlanText.h"
#include "ui/qt/plan/PlanChart.h"
#include "ui/qt/plan/PlanTableModel.h"
#include "ui/qt/shared/QtText.h"
#include "ui/qt/shared/ShownValueAccessible.h"
#include "ui/qt/shared/WidestText.h"

namespace ombrel {

namespace {

// The readout under the chart to a screen reader: named for what it is, its value the text it
// shows, so that the date and the estimates are read as what changes.
class ReadoutAccessible : public ShownValueAccessible {
  public:
    explicit ReadoutAccessible(QLabel* readout)
        : ShownValueAccessible(readout, QAccessible::StaticText) {}

    QString value() const override {
        return static_cast<const QLabel*>(widget())->text().replace(QChar(0x00A0), u' ');
    }

  protected:
    QRect valueArea() const override {
        return static_cast<const QLabel*>(widget())->contentsRect();
    }
    Qt::Alignment valueAlignment() const override { return Qt::AlignLeft | Qt::AlignTop; }
};

QAccessibleInterface* readoutAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel") && object != nullptr &&
        object->objectName() == QLatin1String("planReadout")) {
        return new ReadoutAccessible(static_cast<QLabel*>(object));
    }
    return nullptr;
}

// The width a column needs to show `text` whole in `font`, as the view's delegate measures it.
int cellWidth(const QTableView& view, const QString& text, const QFont& font) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // The grid takes a pixel of the column.
    const int grid = view.showGrid() ? 1 : 0;
    return view.style()
               ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view)
               .width() +
           grid;
}

// The dates' header is given the width of the widest date (fitTable), so its size hint need not
// measure the sections, which Qt does for up to 200 of them whenever the rows change: a cursor
// key after a Calculate paid for it.
class DateHeader final : public QHeaderView {
  public:
    explicit DateHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As the table's own header: a click on a date takes its row.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override {
        if (minimumWidth() != maximumWidth()) {
            return QHeaderView::sizeHint();
        }
        return {minimumWidth(), defaultSectionSize()};
    }
};

// The width a header needs to show `text` whole, in bold as it shows the current row's and
// column's.
int headerWidth(const QHeaderView& header, const QString& text) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.text = text;
    option.orientation = header.orientation();
    QFont bold = header.font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    return header.style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
        .width();
}

}  // namespace

PlanWindow::PlanWindow(QWidget& owner, const OmbrelProgram& program, std::function<void()> showHelp)
    : SecondaryWindow(owner),
      program_(program),
      status_(new QLabel(this)),
      views_(new QTabWidget(this)),
      chart_(new PlanChart(program.code.TurnDates, views_)),
      table_(new PlanTableModel(program.code.TurnDates, this)),
      tableView_(new QTableView(views_)),
      readout_(new QLabel(this)),
      message_(new QLabel(this)),
      copy_(new QPushButton(QStringLiteral("&Copy"), this)),
      save_(new QPushButton(QStringLiteral("&Save as PNG\u2026"), this)) {
    QAccessible::installFactory(&readoutAccessible);
    setObjectName(QStringLiteral("plan"));
    setWindowTitle(QStringLiteral("Ombrel Finish Plan"));

    status_->setObjectName(QStringLiteral("planStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    readout_->setObjectName(QStringLiteral("planReadout"));
    readout_->setWordWrap(true);
    readout_->setTextFormat(Qt::PlainText);
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readout_->setAccessibleName(QStringLiteral("Finish date under the cursor"));
    message_->setObjectName(QStringLiteral("planMessage"));
    message_->setAccessibleName(QStringLiteral("What Copy or Save did"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tableView_->setObjectName(QStringLiteral("planTable"));
    tableView_->setVerticalHeader(new DateHeader(tableView_));
    tableView_->setModel(table_);
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control: the arrows move between the cells.
    tableView_->setTabKeyNavigation(false);
    tableView_->setAccessibleName(QStringLiteral("Finish plan table"));
    tableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tableView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    views_->setObjectName(QStringLiteral("planViews"));
    views_->addTab(chart_, QStringLiteral("C&hart"));
    views_->addTab(tableView_, QStringLiteral("&Table"));
    views_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    views_->tabBar()->setAccessibleName(QStringLiteral("Finish plan views"));

    copy_->setObjectName(QStringLiteral("planCopy"));
    copy_->setToolTip(
        QStringLiteral("Puts the plan on the clipboard as a table for a spreadsheet "
                       "(Ctrl+C)"));
    save_->setObjectName(QStringLiteral("planSave"));
    save_->setToolTip(
        QStringLiteral("Saves the chart, with what it was worked out from, as a "
                       "PNG picture (Ctrl+S)"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("planClose"));
    close->setToolTip(QStringLiteral("Closes the plan (Esc)"));
    connect(copy_, &QPushButton::clicked, this, &PlanWindow::copy);
    connect(save_, &QPushButton::clicked, this, &PlanWindow::saveChartAs);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The whole plan, wherever the focus is but in the table, which copies its current cell.
    new QShortcut(QKeySequence::Copy, this, this, &PlanWindow::copy);
    new QShortcut(QKeySequence::Save, this, this, &PlanWindow::saveChartAs);
    new QShortcut(QKeySequence::HelpContents, this, this, [show = std::move(showHelp)] {
        if (show) {
            show();
        }
    });
    // Between the chart and the table, as in every window with tabs.
    for (const QKeySequence& next :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}) {
        new QShortcut(next, this, this, [this] { turnPage(1); });
    }
    for (const QKeySequence& previous : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                         QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
        new QShortcut(previous, this, this, [this] { turnPage(-1); });
    }

    connect(chart_, &PlanChart::cursorMoved, this, [this](int turn) {
        showReadout();
        followCursorInTable(turn);
    });
    connect(tableView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!following_ && current.isValid()) {
                    chart_->moveCursorTo(table_->turnOf(current.row()));
                }
            });
    connect(table_, &QAbstractItemModel::modelReset, this,
            [this] { followCursorInTable(chart_->cursorTurn()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(views_, 1);
    layout->addWidget(readout_);
    layout->addWidget(message_);
    layout->addLayout(buttons);
    setTabOrder(views_->tabBar(), chart_);
    setTabOrder(chart_, tableView_);
    setTabOrder(tableView_, copy_);
    setTabOrder(copy_, save_);
    setTabOrder(save_, close);

    fitTable();
    refresh();
    // As large as the chart would like and wide enough for the whole table, within the screen
    // it opens on.
    const int tableWidth =
        tableView_->verticalHeader()->width() + tableView_->horizontalHeader()->length() +
        tableView_->verticalScrollBar()->sizeHint().width() + 2 * tableView_->frameWidth() + 4;
    const QMargins margins = layout->contentsMargins();
    QSize wanted = sizeHint();
    wanted.setWidth(std::max(wanted.width(),
                             tableWidth + margins.left() + margins.right() +
                                 2 * views_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)));
    const QSize room = owner.screen()->availableGeometry().size() * 19 / 20;
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
}

void PlanWindow::refresh() {
    const bool outOfDate = program_.resultsOutOfDate();
    if (program_.calculationCount() == shownCalculation_ && outOfDate == shownOutOfDate_) {
        return;
    }
    const bool newPlan = program_.calculationCount() != shownCalculation_;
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
    status_->setText(toQString(planStatus(plan, outOfDate, program_.code.TurnDates)));
    copy_->setEnabled(plan != nullptr);
    save_->setEnabled(plan != nullptr);
    // Out of date, the readout is dimmed with the rest.
    readout_->setForegroundRole(outOfDate ? QPalette::PlaceholderText : QPalette::WindowText);
    if (newPlan) {
        message_->clear();
    }
    chart_->showPlan(std::move(shown));
    showReadout();
}

// Each column as wide as its header and the widest text any plan's cell can show, and the
// dates as wide as the widest, so that nothing is cut and the table keeps its width.
void PlanWindow::fitTable() {
    QHeaderView& header = *tableView_->horizontalHeader();
    QFont bold = tableView_->font();
    bold.setBold(true);
    int widest = 0;
    for (const QString& text : PlanTableModel::widestTexts()) {
        QFont italic = tableView_->font();
        italic.setItalic(true);
        widest = std::max(widest, cellWidth(*tableView_, text, italic));
    }
    for (const QString& text : PlanTableModel::widestBoldTexts()) {
        widest = std::max(widest, cellWidth(*tableView_, text, bold));
    }
    for (int column = 0; column < table_->columnCount(); ++column) {
        const QString name = table_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        header.resizeSection(column, std::max(widest, headerWidth(header, name)));
    }
    QHeaderView& dates = *tableView_->verticalHeader();
    dates.setDefaultSectionSize(tableView_->fontMetrics().height() + 6);
    QFont boldDates = dates.font();
    boldDates.setBold(true);
    dates.setFixedWidth(headerWidth(dates, widestText(program_.code.TurnDates, boldDates).text));
}

void PlanWindow::showReadout() {
    // Lines break between a condition's name and value pairs, not inside one.
    QStringList pairs = chart_->readout();
    for (QString& pair : pairs) {
        pair.replace(QLatin1Char(' '), QChar(0x00A0));
    }
    const QString before = readout_->text();
    readout_->setText(pairs.join(QStringLiteral("   ")));
    keepReadoutHeight();
    if (QAccessible::isActive() && before != readout_->text()) {
        QAccessibleTextUpdateEvent changed(readout_, 0, before, readout_->text());
        QAccessible::updateAccessibility(&changed);
    }
}

// The readout keeps the height it has needed at this width: a shorter one must not make the
// chart taller and lay it out again at every move of the cursor.
void PlanWindow::keepReadoutHeight() {
    // Before the window is shown the readout has no width of its own yet: measured there, it
    // would keep the height of a text wrapped into a narrow box, and the window opens taller.
    if (!isVisible()) {
        return;
    }
    const int needed = readout_->heightForWidth(readout_->width());
    if (needed > readout_->minimumHeight()) {
        readout_->setMinimumHeight(needed);
    }
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
    SecondaryWindow::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        readout_->setMinimumHeight(0);
        keepReadoutHeight();
    }
}

// The table's current row goes to the chart's cursor, in the column it was in.
void PlanWindow::followCursorInTable(int turn) {
    const int row = table_->rowOf(turn);
    if (row < 0) {
        return;
    }
    const QModelIndex current = tableView_->currentIndex();
    const QModelIndex cell = table_->index(row, current.isValid() ? current.column() : 0);
    if (cell == current) {
        return;
    }
    following_ = true;
    tableView_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    tableView_->scrollTo(cell);
    following_ = false;
}

void PlanWindow::turnPage(int by) {
    const int count = views_->count();
    views_->setCurrentIndex((views_->currentIndex() + by + count) % count);
    views_->currentWidget()->setFocus(Qt::TabFocusReason);
}

QString PlanWindow::status() const {
    return status_->text();
}

QString PlanWindow::readout() const {
    return QString(readout_->text()).replace(QChar(0x00A0), QLatin1Char(' '));
}

QString PlanWindow::message() const {
    return message_->text();
}

void PlanWindow::say(const QString& message) {
    message_->setText(message);
}

void PlanWindow::copy() {
    const FinishPlan* plan = program_.finishPlan();
    if (plan == nullptr) {
        return;
    }
    const bool outOfDate = program_.resultsOutOfDate();
    QGuiApplication::clipboard()->setText(
        toQString(planTable(*plan, program_.code.TurnDates, outOfDate)));
    say(toQString(planCopiedText(*plan, outOfDate)));
}

QString PlanWindow::pngPath(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".png") : path;
}

QImage PlanWindow::chartPicture() const {
    QStringList caption;
    const FinishPlan* plan = program_.finishPlan();
    const std::optional<PlanContext> context = program_.planContext();
    if (plan != nullptr && context) {
        for (const std::string& line : planPictureCaption(
                 *plan, *context, program_.resultsOutOfDate(), program_.code.TurnDates)) {
            caption.append(toQString(line));
        }
    }
    return chart_->picture(caption);
}

bool PlanWindow::saveChart(const QString& path) {
    const QString file = pngPath(path);
    QImageWriter writer(file, "png");
    if (!writer.write(chartPicture())) {
        const QString why = QStringLiteral("The chart could not be saved as %1: %2")
                                .arg(QDir::toNativeSeparators(file), writer.errorString());
        say(why);
        return false;
    }
    say(toQString(planSavedText(QDir::toNativeSeparators(file).toStdString())));
    return true;
}

void PlanWindow::saveChartAs() {
    if (program_.finishPlan() == nullptr) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("Save the chart"), QDir::homePath(),
                       QStringLiteral("PNG pictures (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QStringLiteral("ombrel-plan.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    if (!saveChart(dialog.selectedFiles().front())) {
        // Plain text: a path may hold "<" or "&".
        QMessageBox box(QMessageBox::Warning, windowTitle(), message_->text(), QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void PlanWindow::changeEvent(QEvent* event) {
    SecondaryWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitTable();
    }
}

// Opened, the plan shows the chart with its cursor under the keys.
void PlanWindow::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    views_->setCurrentWidget(chart_);
    chart_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ombrel
