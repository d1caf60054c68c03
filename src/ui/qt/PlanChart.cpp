#include "ui/qt/PlanChart.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "calendar/TurnCalendar.h"
#include "ui/PlanText.h"
#include "ui/qt/ShownValueAccessible.h"

namespace ombrel {

namespace {

enum class Mark { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross };

// How one condition's line is told from the others. The dashes apply to the line alone; its marks
// are outlined with a solid pen.
struct SeriesLook {
    QRgb colour;
    Qt::PenStyle dashes;
    Mark mark;
};

// Okabe and Ito's colours, which readers with any common colour blindness tell apart, each with
// its own dashes and point mark, so that the lines differ in grey and in print too. Conquest to
// space race, in the main window's row order.
constexpr std::array<SeriesLook, kVictoryConditions> kSeries{{
    {0xFF0072B2, Qt::SolidLine, Mark::Circle},
    {0xFFD55E00, Qt::DashLine, Mark::Square},
    {0xFF009E73, Qt::DotLine, Mark::TriangleUp},
    {0xFFCC79A7, Qt::DashDotLine, Mark::Diamond},
    {0xFF000000, Qt::DashDotDotLine, Mark::TriangleDown},
    {0xFFE69F00, Qt::SolidLine, Mark::Cross},
}};

constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kAxis = 0xFF505050;
constexpr QRgb kGrid = 0xFFE0E0E0;
constexpr QRgb kCursor = 0xFF707070;
// How faint an out-of-date plan is drawn.
constexpr double kDimmed = 0.35;
// Point marks stand at least this far apart along a line, in pixels.
constexpr double kMarkSpacing = 28.0;
// Point marks are a quarter of a line of text across from their middle, at least this much.
constexpr double kLeastMarkRadius = 3.5;

constexpr int kPageTurns = 10;

QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A step of 1, 2, 2.5 or 5 times a power of ten, at least `rough`.
double niceStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(std::max(rough, 1.0))));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= rough) {
            return std::max(1.0, factor * power);
        }
    }
    return 10.0 * power;
}

// Draws with the painter's current pen and brush, so callers set both first. The brush has no
// effect on Cross, which is two bare lines.
void drawMark(QPainter& painter, Mark mark, QPointF at, double radius) {
    const double r = radius;
    switch (mark) {
        case Mark::Circle:
            painter.drawEllipse(at, r, r);
            break;
        case Mark::Square:
            painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
            break;
        case Mark::TriangleUp:
        case Mark::TriangleDown: {
            // y grows downwards, so s = 1 puts the apex above the point. With r = 5 the apex is 6
            // above, the base 4 below and 5.5 to each side; s = -1 mirrors this vertically.
            const double s = mark == Mark::TriangleUp ? 1.0 : -1.0;
            const QPointF corners[] = {{at.x(), at.y() - s * r * 1.2},
                                       {at.x() - r * 1.1, at.y() + s * r * 0.8},
                                       {at.x() + r * 1.1, at.y() + s * r * 0.8}};
            painter.drawPolygon(corners, 3);
            break;
        }
        case Mark::Diamond: {
            const QPointF corners[] = {{at.x(), at.y() - r * 1.3},
                                       {at.x() + r * 1.1, at.y()},
                                       {at.x(), at.y() + r * 1.3},
                                       {at.x() - r * 1.1, at.y()}};
            painter.drawPolygon(corners, 4);
            break;
        }
        case Mark::Cross:
            painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
            painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
            break;
    }
}

// The pen of one row, which must be below kVictoryConditions. Flat caps keep the dashes at their
// own length; square caps would add half the pen width, 1 pixel, at each end and narrow the gaps.
QPen seriesPen(std::size_t row, bool withDashes) {
    QPen pen(QColor::fromRgba(kSeries[row].colour), 2.0);
    pen.setStyle(withDashes ? kSeries[row].dashes : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The chart to a screen reader: named for what it is, its value the cursor's date and the six
// estimates there, as one line.
class PlanChartAccessible : public ShownValueAccessible {
  public:
    explicit PlanChartAccessible(PlanChart* chart)
        : ShownValueAccessible(chart, QAccessible::Chart) {}

    QString value() const override {
        return static_cast<const PlanChart*>(object())->spokenReadout();
    }

  protected:
    QRect valueArea() const override { return widget()->rect(); }
    Qt::Alignment valueAlignment() const override { return Qt::AlignLeft | Qt::AlignTop; }
};

// Qt offers a factory the names of an object's classes, and nullptr leaves the object to other
// factories. The text must equal the class name with its namespace, so renaming either means
// changing it here, or the chart loses its spoken value.
QAccessibleInterface* planChartAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ombrel::PlanChart") && object != nullptr) {
        return new PlanChartAccessible(static_cast<PlanChart*>(object));
    }
    return nullptr;
}

}  // namespace

struct PlanChart::Layout {
    QRectF plot;
    QRectF pointerArea;    // where pointing moves the cursor: the plot and the dates under it
    double lowest = 0.0;   // the estimate at the plot's bottom edge
    double highest = 1.0;  // and at its top
    int firstTurn = 0;
    int lastTurn = kLastTurn;
    std::vector<double> valueTicks;
    std::vector<int> turnTicks;
    int markEvery = 1;
    double markRadius = kLeastMarkRadius;
    struct LegendEntry {
        QRectF sample;
        std::optional<std::size_t> row;  // nothing for the entries of the rings and filled marks
        bool best = false;
    };
    std::vector<LegendEntry> legend;
    // Conditions whose best finish falls on the same date with the same estimate share a label.
    struct BestLabel {
        std::vector<std::size_t> rows;
        QString text;
        QPointF mark;
        QRectF place;  // the marks of its lines, then the text
    };
    std::vector<BestLabel> bestLabels;
    std::vector<DrawnText> texts;

    double x(int turn) const {
        if (lastTurn == firstTurn) {
            return plot.center().x();
        }
        return plot.left() + plot.width() * (turn - firstTurn) / (lastTurn - firstTurn);
    }
    double y(double value) const {
        return plot.bottom() - plot.height() * (value - lowest) / (highest - lowest);
    }
};

// The dates come as a span, which does not own them, so the strings must outlive the chart.
PlanChart::PlanChart(std::span<const std::string> turnDates, QWidget* parent)
    : QWidget(parent), turnDates_(turnDates) {
    // Installing the same factory again for a second chart is harmless, as Qt keeps it once.
    QAccessible::installFactory(&planChartAccessible);
    setObjectName(QStringLiteral("planChart"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and the cursor would
    // not follow a hovering pointer.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Finish plan chart"));
}

void PlanChart::showPlan(Shown shown) {
    shown_ = std::move(shown);
    const int before = cursorTurn_;
    // The cursor keeps its turn across plans where it can. At turn 40, a plan starting at 30
    // leaves it there and one starting at 60 moves it to 60. The -1 left by having no plan is
    // below a first turn too, so the next plan starts the cursor at its beginning.
    if (!shown_.plan) {
        cursorTurn_ = -1;
    } else if (cursorTurn_ < shown_.plan->firstTurn) {
        cursorTurn_ = shown_.plan->firstTurn;
    }
    update();
    // With a plan the signal goes out even if the turn is unchanged, since the estimates at that
    // turn may be new. Without one it goes out only when the cursor has just been taken away.
    if (cursorTurn_ != before || shown_.plan) {
        emit cursorMoved(cursorTurn_);
    }
}

// Takes out-of-range turns, so the key handler can add or subtract freely: a page step past the
// end stops at kLastTurn. The clamp needs firstTurn to be no later than kLastTurn. A move that
// ends on the same turn repaints and emits nothing.
void PlanChart::moveCursorTo(int turn) {
    if (!shown_.plan) {
        return;
    }
    turn = std::clamp(turn, static_cast<int>(shown_.plan->firstTurn), kLastTurn);
    if (turn == cursorTurn_) {
        return;
    }
    // Must be read before cursorTurn_ changes, because the readout is made for the current cursor.
    const QString before = spokenReadout();
    cursorTurn_ = turn;
    update();
    if (QAccessible::isActive()) {
        // Reported as the whole old line replaced at position 0 by the whole new one.
        QAccessibleTextUpdateEvent changed(this, 0, before, spokenReadout());
        QAccessible::updateAccessibility(&changed);
    }
    emit cursorMoved(cursorTurn_);
}

QStringList PlanChart::readout() const {
    QStringList lines;
    if (!shown_.plan || cursorTurn_ < 0) {
        return lines;
    }
    for (const std::string& line : planReadout(*shown_.plan, cursorTurn_, turnDates_)) {
        lines.append(toQString(line));
    }
    return lines;
}

QString PlanChart::spokenReadout() const {
    if (!shown_.plan || cursorTurn_ < 0) {
        return {};
    }
    QStringList lines;
    for (const std::string& line :
         planReadout(*shown_.plan, cursorTurn_, turnDates_, ConditionNames::Spoken)) {
        lines.append(toQString(line));
    }
    return lines.join(QStringLiteral(", "));
}

// The texts come from the same layout that paintEvent() uses, so they can be had without painting.
std::vector<PlanChart::DrawnText> PlanChart::drawnTexts() const {
    return layOut().texts;
}

// Scales with the font, so larger text gets a larger chart. Rounding is upwards: an average
// character 6.3 wide gives 352.8, hence 353 pixels.
QSize PlanChart::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(static_cast<int>(std::ceil(metrics.averageCharWidth() * 56)),
                 static_cast<int>(std::ceil(metrics.height() * 22)));
}

QSize PlanChart::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(static_cast<int>(std::ceil(metrics.averageCharWidth() * 84)),
                 static_cast<int>(std::ceil(metrics.height() * 24)));
}

PlanChart::Layout PlanChart::layOut() const {
    Layout layout;
    const QFontMetricsF metrics(font());
    // Whole pixels, so that texts placed one below the other meet and do not overlap.
    const double line = std::ceil(metrics.height());
    layout.markRadius = std::max(kLeastMarkRadius, line / 4);
    const double gap = std::ceil(line / 2);
    const QRectF area = QRectF(rect()).adjusted(gap, gap, -gap, -gap);

    if (!shown_.plan) {
        const QString message = QStringLiteral("Press Calculate first");
        const QRectF place(QPointF(), metrics.size(0, message));
        layout.texts.push_back({message, QRectF(area.center() - place.center(), place.size())});
        return layout;
    }
    const FinishPlan& plan = *shown_.plan;
    layout.firstTurn = plan.firstTurn;

    // The legend, under the plot: each condition's line and mark, then the picked and best marks.
    const double sampleWidth = 3 * line;
    std::vector<QString> legendNames;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        legendNames.push_back(toQString(writtenConditionName(row)));
    }
    legendNames.push_back(QStringLiteral("date picked"));
    legendNames.push_back(QStringLiteral("best finish"));
    double entryWidth = 0;
    for (const QString& name : legendNames) {
        entryWidth = std::max(entryWidth, sampleWidth + gap / 2 + metrics.horizontalAdvance(name));
    }
    entryWidth += 2 * gap;
    const int columns = static_cast<int>(
        std::clamp(std::floor(area.width() / entryWidth), 1.0, double(kVictoryConditions)));
    const int entries = static_cast<int>(legendNames.size());
    const int legendRows = (entries + columns - 1) / columns;
    const double legendTop = area.bottom() - legendRows * line;
    for (int i = 0; i < entries; ++i) {
        const double left = area.left() + (i % columns) * entryWidth;
        const double top = legendTop + (i / columns) * line;
        Layout::LegendEntry entry;
        entry.sample = QRectF(left, top, sampleWidth, line);
        if (i < kVictoryConditions) {
            entry.row = static_cast<std::size_t>(i);
        } else {
            entry.best = i == entries - 1;
        }
        layout.legend.push_back(entry);
        const QString& name = legendNames[static_cast<std::size_t>(i)];
        layout.texts.push_back({name, QRectF(left + sampleWidth + gap / 2, top,
                                             metrics.horizontalAdvance(name), line)});
    }

    // The estimates' range, in steps of a round number.
    bool any = false;
    double smallest = std::numeric_limits<double>::max();
    double largest = std::numeric_limits<double>::lowest();
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        for (const std::optional<int64_t>& estimate : plan.conditions[row].estimates) {
            if (estimate) {
                any = true;
                smallest = std::min(smallest, static_cast<double>(*estimate));
                largest = std::max(largest, static_cast<double>(*estimate));
            }
        }
    }
    if (!any) {
        smallest = 0;
        largest = 1;
    }
    // The plot, between the estimates' labels on the left and the dates below it; the out-of-date
    // banner above it. A label stands half a line above and below its tick.
    const double top = area.top() + (shown_.outOfDate ? line + gap / 2 : 0.0) + line / 2;
    const double dateRow = legendTop - gap - line;
    const double bottom = dateRow - line / 2 - 2;

    // The estimates' range, in steps of a round number, as many as there is room for a line and
    // a half apart.
    const double ticksAtMost = std::max(2.0, std::floor((bottom - top) / (1.5 * line)) + 1);
    double step = niceStep((largest - smallest) / (ticksAtMost - 1));
    while (true) {
        layout.lowest = std::floor(smallest / step) * step;
        layout.highest = std::max(std::ceil(largest / step) * step, layout.lowest + step);
        if ((layout.highest - layout.lowest) / step + 1 <= ticksAtMost) {
            break;
        }
        step = niceStep(step * 1.5);
    }
    double labelWidth = 0;
    for (double value = layout.lowest; value <= layout.highest + step / 2; value += step) {
        layout.valueTicks.push_back(value);
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(QString::number(value, 'f', 0)));
    }
    const double dateWidth = widestDate();
    // Room for half a date left and right of the plot's ends, where the first and last dates stand.
    const double left = area.left() + std::max(labelWidth + gap, dateWidth / 2);
    const double right = area.right() - dateWidth / 2;
    layout.plot = QRectF(QPointF(left, top), QPointF(right, bottom));
    layout.pointerArea =
        QRectF(QPointF(left - gap / 2, top), QPointF(right + gap / 2, dateRow + line));
    if (shown_.outOfDate) {
        const QString banner = QStringLiteral("Out of date");
        layout.texts.push_back(
            {banner, QRectF(area.left(), area.top(), metrics.horizontalAdvance(banner), line)});
    }
    for (const double value : layout.valueTicks) {
        const QString text = QString::number(value, 'f', 0);
        const double width = metrics.horizontalAdvance(text);
        layout.texts.push_back(
            {text, QRectF(left - gap / 2 - width, layout.y(value) - line / 2, width, line)});
    }

    // Dates under the plot, as many as fit side by side, at round numbers of turns.
    const double turnWidth = layout.plot.width() / std::max(1, layout.lastTurn - layout.firstTurn);
    int turnStep = 1;
    for (const int candidate : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000}) {
        turnStep = candidate;
        if (candidate * turnWidth >= dateWidth + 2 * gap) {
            break;
        }
    }
    // The plan's first and last dates always, the round ones between where they keep clear of
    // those two.
    const double room = (dateWidth + 2 * gap) / turnWidth;  // in turns, from one date's middle
    for (int turn = layout.firstTurn; turn <= layout.lastTurn; ++turn) {
        const bool end = turn == layout.firstTurn || turn == layout.lastTurn;
        if (!end && (turn % turnStep != 0 || turn - layout.firstTurn < room ||
                     layout.lastTurn - turn < room)) {
            continue;
        }
        layout.turnTicks.push_back(turn);
        const QString date = toQString(turnDates_[static_cast<std::size_t>(turn)]);
        const double width = metrics.horizontalAdvance(date);
        layout.texts.push_back({date, QRectF(layout.x(turn) - width / 2, dateRow, width, line)});
    }
    layout.markEvery = std::max(1, static_cast<int>(std::ceil(kMarkSpacing / turnWidth)));

    // Each best finish's date and estimate beside its mark: right of it where there is room,
    // else left; labels that would cover one another are moved down, then all back up into the
    // plot where they would leave it at the bottom.
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const std::optional<int16_t> best = plan.conditions[row].bestTurn;
        if (!best) {
            continue;
        }
        const QString text = toQString(turnDates_[static_cast<std::size_t>(*best)]) +
                             QStringLiteral(": ") + toQString(planEstimateText(plan, row, *best));
        const auto same = std::ranges::find(layout.bestLabels, text, &Layout::BestLabel::text);
        if (same != layout.bestLabels.end()) {
            same->rows.push_back(row);
            continue;
        }
        layout.bestLabels.push_back(
            {{row},
             text,
             {layout.x(*best), layout.y(static_cast<double>(*plan.estimate(row, *best)))},
             {}});
    }
    for (Layout::BestLabel& label : layout.bestLabels) {
        const QSizeF size(
            metrics.horizontalAdvance(label.text) + line * static_cast<double>(label.rows.size()),
            line);
        const QPointF mark = label.mark;
        // Clear of the best finish's mark, which is drawn larger than the others.
        const double away = gap + 2 * layout.markRadius;
        const double labelLeft = std::clamp(mark.x() + away + size.width() <= layout.plot.right()
                                                ? mark.x() + away
                                                : mark.x() - away - size.width(),
                                            layout.plot.left(), layout.plot.right() - size.width());
        label.place = QRectF(QPointF(labelLeft, mark.y() - line / 2), size);
    }
    std::ranges::sort(layout.bestLabels, {},
                      [](const Layout::BestLabel& label) { return label.place.top(); });
    // One below the other, whatever their sides: six labels fit the plot's height at the
    // chart's smallest size.
    double below = layout.plot.top();
    for (Layout::BestLabel& label : layout.bestLabels) {
        label.place.moveTop(std::max(label.place.top(), below));
        below = label.place.bottom();
    }
    if (!layout.bestLabels.empty()) {
        const double overflow = layout.bestLabels.back().place.bottom() - layout.plot.bottom();
        if (overflow > 0) {
            for (Layout::BestLabel& label : layout.bestLabels) {
                label.place.translate(0, -overflow);
            }
        }
    }
    for (const Layout::BestLabel& label : layout.bestLabels) {
        layout.texts.push_back(
            {label.text,
             label.place.adjusted(line * static_cast<double>(label.rows.size()), 0, 0, 0)});
    }
    return layout;
}

double PlanChart::widestDate() const {
    // The layout runs at every paint and pointer move; the dates are measured once per font.
    if (!widestDate_ || widestDate_->first != font()) {
        const QFontMetricsF metrics(font());
        double widest = 0;
        for (const std::string& date : turnDates_) {
            widest = std::max(widest, metrics.horizontalAdvance(toQString(date)));
        }
        widestDate_ = {font(), widest};
    }
    return widestDate_->second;
}

int PlanChart::turnAt(double x, const Layout& layout) const {
    if (layout.lastTurn == layout.firstTurn || layout.plot.width() <= 0) {
        return layout.firstTurn;
    }
    const double turn = layout.firstTurn + (x - layout.plot.left()) / layout.plot.width() *
                                               (layout.lastTurn - layout.firstTurn);
    return std::clamp(static_cast<int>(std::lround(turn)), layout.firstTurn, layout.lastTurn);
}

void PlanChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, layOut());
}

void PlanChart::paint(QPainter& painter, const Layout& layout) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor::fromRgba(kPaper));
    painter.setFont(font());
    const auto drawTexts = [&] {
        painter.setPen(QColor::fromRgba(kInk));
        for (const DrawnText& text : layout.texts) {
            painter.drawText(text.place, Qt::AlignLeft | Qt::AlignVCenter, text.text);
        }
    };
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 2.0);
        painter.setPen(focus);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (!shown_.plan) {
        drawTexts();
        return;
    }
    const FinishPlan& plan = *shown_.plan;

    // Grid and axes.
    painter.setPen(QPen(QColor::fromRgba(kGrid), 1.0));
    for (const double value : layout.valueTicks) {
        painter.drawLine(QPointF(layout.plot.left(), layout.y(value)),
                         QPointF(layout.plot.right(), layout.y(value)));
    }
    for (const int turn : layout.turnTicks) {
        painter.drawLine(QPointF(layout.x(turn), layout.plot.top()),
                         QPointF(layout.x(turn), layout.plot.bottom()));
    }
    painter.setPen(QPen(QColor::fromRgba(kAxis), 1.0));
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.bottomRight());
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.topLeft());

    painter.save();
    if (shown_.outOfDate) {
        painter.setOpacity(kDimmed);
    }
    // The lines, broken where a turn has no estimate, with their point marks.
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        QPainterPath path;
        bool drawing = false;
        for (int turn = layout.firstTurn; turn <= layout.lastTurn; ++turn) {
            const std::optional<int64_t> estimate = plan.estimate(row, turn);
            if (!estimate) {
                drawing = false;
                continue;
            }
            const QPointF at(layout.x(turn), layout.y(static_cast<double>(*estimate)));
            if (drawing) {
                path.lineTo(at);
            } else {
                path.moveTo(at);
                drawing = true;
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(seriesPen(row, true));
        painter.drawPath(path);
        painter.setPen(seriesPen(row, false));
        painter.setBrush(QColor::fromRgba(kPaper));
        const int offset = static_cast<int>(row) * layout.markEvery / kVictoryConditions;
        for (int turn = layout.firstTurn + offset; turn <= layout.lastTurn;
             turn += layout.markEvery) {
            if (const std::optional<int64_t> estimate = plan.estimate(row, turn)) {
                drawMark(painter, kSeries[row].mark,
                         {layout.x(turn), layout.y(static_cast<double>(*estimate))},
                         layout.markRadius);
            }
        }
    }
    // The finish date picked: a ring; the best finish: a filled mark with a label beside it.
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const int picked = shown_.pickedTurns[row];
        if (const std::optional<int64_t> estimate = plan.estimate(row, picked)) {
            painter.setPen(seriesPen(row, false));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(layout.x(picked), layout.y(static_cast<double>(*estimate))),
                                2 * layout.markRadius, 2 * layout.markRadius);
        }
    }
    for (const Layout::BestLabel& label : layout.bestLabels) {
        for (const std::size_t row : label.rows) {
            painter.setPen(QPen(QColor::fromRgba(kInk), 1.0));
            painter.setBrush(QColor::fromRgba(kSeries[row].colour));
            drawMark(painter, kSeries[row].mark, label.mark, layout.markRadius * 1.4);
        }
        // A leader from the mark to a label moved away from it.
        const QPointF end(
            label.place.left() < label.mark.x() ? label.place.right() : label.place.left(),
            label.place.center().y());
        if (std::abs(end.y() - label.mark.y()) > label.place.height() / 2) {
            painter.setPen(QPen(QColor::fromRgba(kAxis), 1.0));
            painter.drawLine(label.mark, end);
        }
    }
    painter.restore();

    // The best finishes' labels on paper of their own, so the lines do not run through them, each
    // led by the marks of its lines.
    for (const Layout::BestLabel& label : layout.bestLabels) {
        QColor paper = QColor::fromRgba(kPaper);
        paper.setAlphaF(0.85f);
        painter.fillRect(label.place, paper);
        const double sample = label.place.height();
        for (std::size_t i = 0; i < label.rows.size(); ++i) {
            const std::size_t row = label.rows[i];
            painter.setPen(seriesPen(row, false));
            painter.setBrush(QColor::fromRgba(kSeries[row].colour));
            drawMark(painter, kSeries[row].mark,
                     {label.place.left() + sample * (static_cast<double>(i) + 0.5),
                      label.place.center().y()},
                     layout.markRadius);
        }
    }

    // The legend's samples.
    for (const Layout::LegendEntry& entry : layout.legend) {
        const QPointF middle = entry.sample.center();
        if (entry.row) {
            painter.setPen(seriesPen(*entry.row, true));
            painter.drawLine(QPointF(entry.sample.left(), middle.y()),
                             QPointF(entry.sample.right(), middle.y()));
            painter.setPen(seriesPen(*entry.row, false));
            painter.setBrush(QColor::fromRgba(kPaper));
            drawMark(painter, kSeries[*entry.row].mark, middle, layout.markRadius);
        } else {
            painter.setPen(QPen(QColor::fromRgba(kInk), entry.best ? 1.0 : 2.0));
            painter.setBrush(entry.best ? QBrush(QColor::fromRgba(kAxis)) : QBrush(Qt::NoBrush));
            const double radius = layout.markRadius * (entry.best ? 1.4 : 2.0);
            painter.drawEllipse(middle, radius, radius);
        }
    }

    // The cursor: a line at its date, a dot where it crosses each line.
    if (cursorTurn_ >= 0) {
        const double x = layout.x(cursorTurn_);
        QPen pen(QColor::fromRgba(kCursor), 1.0, Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            if (const std::optional<int64_t> estimate = plan.estimate(row, cursorTurn_)) {
                painter.setPen(QPen(QColor::fromRgba(kInk), 1.0));
                painter.setBrush(QColor::fromRgba(kSeries[row].colour));
                painter.drawEllipse(QPointF(x, layout.y(static_cast<double>(*estimate))), 3.0, 3.0);
            }
        }
    }
    drawTexts();
}

void PlanChart::keyPressEvent(QKeyEvent* event) {
    // Keypad keys carry KeypadModifier, so that one is let through. Other combinations such as
    // Shift+Left, and every key while there is no plan, go to QWidget, which ignores them so that
    // the parent can act on them.
    if (!shown_.plan || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
            moveCursorTo(cursorTurn_ - 1);
            break;
        case Qt::Key_Right:
            moveCursorTo(cursorTurn_ + 1);
            break;
        // As on a slider: Page Up goes towards the end.
        case Qt::Key_PageUp:
            moveCursorTo(cursorTurn_ + kPageTurns);
            break;
        case Qt::Key_PageDown:
            moveCursorTo(cursorTurn_ - kPageTurns);
            break;
        case Qt::Key_Home:
            moveCursorTo(shown_.plan->firstTurn);
            break;
        case Qt::Key_End:
            moveCursorTo(kLastTurn);
            break;
        // Keys without a role here must stay unaccepted, or the window around the chart would
        // never see them.
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // A handled key is kept even when the cursor was already at the end and did not move.
    event->accept();
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    const Layout layout = layOut();
    if (shown_.plan && layout.pointerArea.contains(event->position())) {
        moveCursorTo(turnAt(event->position().x(), layout));
    }
    QWidget::mouseMoveEvent(event);
}

void PlanChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A press picks the turn under the pointer just as a move does, so it also works where no move
    // came before it.
    mouseMoveEvent(event);
}

}  // namespace ombrel
