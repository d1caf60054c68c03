#include "ui/qt/plan/PlanChartLayout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "estimate/LimitText.h"
#include "ui/ControlHelp.h"
#include "ui/PlanText.h"
#include "ui/qt/plan/PlanChartLabels.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

namespace {

// Point marks stand at least this far apart along a line, in pixels.
constexpr double kMarkSpacing = 28.0;
// The y axis's title.
constexpr const char* kValueTitle = "Estimated Brell score";

// The sizes every step works in: a line of text in whole pixels, so that texts placed one below
// the other meet and do not overlap, and the gap between parts.
struct Measures {
    explicit Measures(const QFont& font)
        : metrics(font), line(std::ceil(metrics.height())), gap(std::ceil(line / 2)) {}
    QFontMetricsF metrics;
    double line;
    double gap;
};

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

// The estimates shown, smallest and largest; 0 and 1 where no shown turn has one.
std::pair<double, double> valueRange(const FinishPlan& plan, int from, int to) {
    double smallest = std::numeric_limits<double>::max();
    double largest = std::numeric_limits<double>::lowest();
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        for (int turn = from; turn <= to; ++turn) {
            if (const std::optional<int64_t> estimate = plan.estimate(row, turn)) {
                smallest = std::min(smallest, static_cast<double>(*estimate));
                largest = std::max(largest, static_cast<double>(*estimate));
            }
        }
    }
    return smallest <= largest ? std::pair{smallest, largest} : std::pair{0.0, 1.0};
}

// The value ticks: round steps, as many as fit `height` a line and a half apart, three at the
// least, since a range across 0 always takes three. Each pass at least half again the step, so
// it ends for any range.
void placeValueTicks(PlanChartLayout& layout, double smallest, double largest, double height,
                     double line) {
    const double ticksAtMost = std::max(3.0, std::floor(height / (1.5 * line)) + 1);
    double step = niceStep((largest - smallest) / (ticksAtMost - 1));
    for (int pass = 0; pass < 64; ++pass) {
        layout.lowest = std::floor(smallest / step) * step;
        layout.highest = std::max(std::ceil(largest / step) * step, layout.lowest + step);
        if ((layout.highest - layout.lowest) / step + 1 <= ticksAtMost) {
            break;
        }
        step = niceStep(step * 1.5);
    }
    layout.valueTicks.clear();
    for (double value = layout.lowest; value <= layout.highest + step / 2; value += step) {
        layout.valueTicks.push_back(value);
    }
}

QString valueText(double value) {
    return QString::number(value, 'f', 0);
}

// The legend, at the bottom of `area`: each condition's line and mark, then the picked and best
// marks, the cursor with its date and, where a limit cuts a line, how that looks. Returns its top.
double placeLegend(PlanChartLayout& layout, const QRectF& area, const Measures& m, bool cut,
                   const PlanChartScene& scene) {
    const double sampleWidth = 3 * m.line;
    struct Entry {
        QString name;
        PlanChartLayout::LegendKind kind;
        std::size_t row;
    };
    std::vector<Entry> entries;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        entries.push_back(
            {toQString(writtenConditionName(row)), PlanChartLayout::LegendKind::Condition, row});
    }
    entries.push_back({QStringLiteral("date picked"), PlanChartLayout::LegendKind::Picked, 0});
    entries.push_back({QStringLiteral("best finish"), PlanChartLayout::LegendKind::Best, 0});
    // The cursor's entry is as wide as its widest date.
    const QString cursorName = cursorLegendText(-1, {});
    entries.push_back({cursorName, PlanChartLayout::LegendKind::Cursor, 0});
    if (cut) {
        entries.push_back({toQString("cut by " + std::string(kShareLimitName)),
                           PlanChartLayout::LegendKind::Cut, 0});
    }
    const double cursorWidth = m.metrics.horizontalAdvance(cursorName) + scene.widestDate;
    const auto textWidth = [&](const Entry& entry) {
        return entry.kind == PlanChartLayout::LegendKind::Cursor
                   ? cursorWidth
                   : m.metrics.horizontalAdvance(entry.name);
    };
    // The conditions in columns of one width, as many as fit a row; the marks and the cursor
    // after them, each as wide as it is, in the rows that follow.
    double columnWidth = 0;
    for (const Entry& entry : entries) {
        if (entry.kind == PlanChartLayout::LegendKind::Condition) {
            columnWidth = std::max(columnWidth, sampleWidth + m.gap / 2 + textWidth(entry));
        }
    }
    columnWidth += 2 * m.gap;
    const int columns = static_cast<int>(std::clamp(
        std::floor(area.width() / std::max(columnWidth, 1.0)), 1.0, double(kVictoryConditions)));
    struct Place {
        double left;
        int row;
    };
    std::vector<Place> places;
    int row = 0;
    double left = area.left();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.kind == PlanChartLayout::LegendKind::Condition) {
            places.push_back(
                {area.left() + static_cast<double>(static_cast<int>(i) % columns) * columnWidth,
                 static_cast<int>(i) / columns});
            continue;
        }
        if (i == kVictoryConditions) {
            // On after the last condition, where its row has room.
            row = (kVictoryConditions - 1) / columns;
            left = area.left() + ((kVictoryConditions - 1) % columns + 1) * columnWidth;
        }
        const double width = sampleWidth + m.gap / 2 + textWidth(entry) + 2 * m.gap;
        if (left > area.left() && left + width - 2 * m.gap > area.right()) {
            ++row;
            left = area.left();
        }
        places.push_back({left, row});
        left += width;
    }
    const int rows = places.back().row + 1;
    const double top = area.bottom() - rows * m.line;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const double entryLeft = places[i].left;
        const double rowTop = top + places[i].row * m.line;
        layout.legend.push_back(
            {QRectF(entryLeft, rowTop, sampleWidth, m.line), entry.kind, entry.row});
        const double textLeft = entryLeft + sampleWidth + m.gap / 2;
        if (entry.kind == PlanChartLayout::LegendKind::Cursor) {
            layout.cursorText = QRectF(textLeft, rowTop, cursorWidth, m.line);
        } else {
            layout.texts.push_back(
                {entry.name, QRectF(textLeft, rowTop, textWidth(entry), m.line)});
        }
    }
    return top;
}

// Each condition's line within the range shown, broken where a turn has no estimate, its point
// marks, its ring and where a limit cuts it.
void placeSeries(PlanChartLayout& layout, const PlanChartScene& scene) {
    const FinishPlan& plan = *scene.plan;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        PlanChartLayout::Series& series = layout.series[row];
        bool drawing = false;
        for (int turn = layout.firstTurn; turn <= layout.lastTurn; ++turn) {
            const std::optional<int64_t> estimate = plan.estimate(row, turn);
            if (!estimate) {
                drawing = false;
                continue;
            }
            const QPointF at(layout.x(turn), layout.y(static_cast<double>(*estimate)));
            if (!drawing) {
                series.runs.emplace_back();
                drawing = true;
            }
            series.runs.back().push_back(at);
            if (turn < layout.lastTurn && plan.gap(row, turn + 1) == PlanGap::Beyond32Bits) {
                series.cuts.push_back(at);
            }
        }
        const int offset = static_cast<int>(row) * layout.markEvery / kVictoryConditions;
        for (int turn = layout.firstTurn + offset; turn <= layout.lastTurn;
             turn += layout.markEvery) {
            if (const std::optional<int64_t> estimate = plan.estimate(row, turn)) {
                series.marks.emplace_back(layout.x(turn), layout.y(static_cast<double>(*estimate)));
            }
        }
        const int picked = scene.pickedTurns[row];
        if (picked >= layout.firstTurn && picked <= layout.lastTurn) {
            if (const std::optional<int64_t> estimate = plan.estimate(row, picked)) {
                series.ring = QPointF(layout.x(picked), layout.y(static_cast<double>(*estimate)));
            }
        }
    }
}

// Dates under the plot, as many as fit side by side, at round numbers of turns: the range's
// first and last dates always, the round ones between where they keep clear of those two.
void placeDates(PlanChartLayout& layout, const PlanChartScene& scene, const Measures& m,
                double dateRow) {
    const int span = std::max(1, layout.lastTurn - layout.firstTurn);
    const double turnWidth = std::max(layout.data.width() / span, 1e-6);
    const double dateWidth = scene.widestDate;
    int turnStep = 1;
    for (const int candidate : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000}) {
        turnStep = candidate;
        if (candidate * turnWidth >= dateWidth + 2 * m.gap) {
            break;
        }
    }
    const double room = (dateWidth + 2 * m.gap) / turnWidth;  // in turns, from a date's middle
    for (int turn = layout.firstTurn; turn <= layout.lastTurn; ++turn) {
        const bool end = turn == layout.firstTurn || turn == layout.lastTurn;
        if (!end && (turn % turnStep != 0 || turn - layout.firstTurn < room ||
                     layout.lastTurn - turn < room)) {
            continue;
        }
        layout.turnTicks.push_back(turn);
        const QString date = toQString(scene.turnDates[static_cast<std::size_t>(turn)]);
        const double width = m.metrics.horizontalAdvance(date);
        layout.texts.push_back({date, QRectF(layout.x(turn) - width / 2, dateRow, width, m.line)});
    }
    layout.markEvery = std::max(1, static_cast<int>(std::ceil(kMarkSpacing / turnWidth)));
}

// The labels of the best finishes shown, one for the conditions that share a date and estimate.
void collectBestLabels(PlanChartLayout& layout, const PlanChartScene& scene) {
    const FinishPlan& plan = *scene.plan;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const std::optional<int16_t> best = plan.conditions[row].bestTurn;
        if (!best || *best < layout.firstTurn || *best > layout.lastTurn) {
            continue;
        }
        const QString text = toQString(bestLabelText(plan, row, scene.turnDates));
        const auto same =
            std::ranges::find(layout.bestLabels, text, &PlanChartLayout::BestLabel::text);
        if (same != layout.bestLabels.end()) {
            same->rows.push_back(row);
            continue;
        }
        layout.bestLabels.push_back(
            {{row},
             text,
             {layout.x(*best), layout.y(static_cast<double>(*plan.estimate(row, *best)))},
             {},
             false});
    }
}

// The titles above the plot (the out-of-date banner, the y axis's), the band of `bandRows` rows
// for labels that find no place in the plot, then the plot down to `dateRow`, its data area and
// its value ticks with their numbers. Returns the band.
QRectF placeAxes(PlanChartLayout& layout, const QRectF& area, const Measures& m,
                 const PlanChartScene& scene, int bandRows, double dateRow) {
    double top = area.top();
    if (scene.outOfDate) {
        const QString banner = toQString(kOutOfDate);
        layout.texts.push_back(
            {banner, QRectF(area.left(), top, m.metrics.horizontalAdvance(banner), m.line)});
        top += m.line + m.gap / 2;
    }
    const QString valueTitle = QString::fromLatin1(kValueTitle);
    layout.texts.push_back(
        {valueTitle, QRectF(area.left(), top, m.metrics.horizontalAdvance(valueTitle), m.line)});
    top += m.line;
    const QRectF band(QPointF(area.left(), top), QPointF(area.right(), top + bandRows * m.line));
    // The top value's number stands half a line above the plot.
    top = band.bottom() + m.line / 2;
    const double bottom = dateRow - m.line / 2 - 2;
    const double pad = layout.ringRadius + 1;

    const auto [smallest, largest] = valueRange(*scene.plan, layout.firstTurn, layout.lastTurn);
    placeValueTicks(layout, smallest, largest, bottom - top - 2 * pad, m.line);
    double labelWidth = 0;
    for (const double value : layout.valueTicks) {
        labelWidth = std::max(labelWidth, m.metrics.horizontalAdvance(valueText(value)));
    }
    // Room for half a date left and right of the data's ends, where the first and last dates
    // stand, and for a ring at the first date clear of the numbers.
    const double left = area.left() + std::max(labelWidth + m.gap / 2, scene.widestDate / 2 - pad);
    const double right = std::max(left, area.right() - scene.widestDate / 2 + pad);
    layout.plot = QRectF(QPointF(left, top), QPointF(right, std::max(top, bottom)));
    layout.data = layout.plot.adjusted(pad, pad, -pad, -pad);
    if (layout.data.width() < 0 || layout.data.height() < 0) {
        layout.data = QRectF(layout.plot.center(), QSizeF(0, 0));
    }
    layout.pointerArea = QRectF(QPointF(left - m.gap / 2, top),
                                QPointF(right + m.gap / 2, std::max(top, dateRow + m.line)));
    // A number a tick, but where the plot is too low for them all, none over another.
    std::optional<QRectF> below;
    for (const double value : layout.valueTicks) {
        const QString text = valueText(value);
        const double width = m.metrics.horizontalAdvance(text);
        const QRectF place(left - m.gap / 2 - width, layout.y(value) - m.line / 2, width, m.line);
        if (!below || !below->intersects(place)) {
            layout.texts.push_back({text, place});
            below = place;
        }
    }
    return band;
}

// The whole layout with `bandRows` rows above the plot for labels that find no place in it:
// the legend at the bottom, the x axis's title and the dates above it, the axes and the plot,
// then what the plot holds. Returns the rows the labels needed in the band.
int layOutWithBand(PlanChartLayout& layout, const QRectF& bounds, const Measures& m,
                   const PlanChartScene& scene, int bandRows) {
    const FinishPlan& plan = *scene.plan;
    const QRectF area = bounds.adjusted(m.gap, m.gap, -m.gap, -m.gap);
    layout.markRadius = std::max(kLeastMarkRadius, m.line / 4);
    layout.ringRadius = 2 * layout.markRadius;
    layout.bestRadius = 1.4 * layout.markRadius;
    layout.firstTurn = std::clamp(scene.fromTurn, static_cast<int>(plan.firstTurn), kLastTurn);
    layout.lastTurn = std::clamp(scene.toTurn, layout.firstTurn, kLastTurn);

    bool cut = false;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        for (int turn = layout.firstTurn; turn < layout.lastTurn && !cut; ++turn) {
            cut = plan.estimate(row, turn) && plan.gap(row, turn + 1) == PlanGap::Beyond32Bits;
        }
    }
    const double legendTop = placeLegend(layout, area, m, cut, scene);
    const double rangeRow = legendTop - m.gap - m.line;
    const double dateRow = rangeRow - m.line;
    const QRectF band = placeAxes(layout, area, m, scene, bandRows, dateRow);
    placeDates(layout, scene, m, dateRow);
    const QString range =
        toQString(planRangeText(plan, layout.firstTurn, layout.lastTurn, scene.turnDates));
    const double rangeWidth = m.metrics.horizontalAdvance(range);
    layout.texts.push_back(
        {range, QRectF(std::max(area.left(), layout.plot.center().x() - rangeWidth / 2), rangeRow,
                       rangeWidth, m.line)});

    placeSeries(layout, scene);
    collectBestLabels(layout, scene);
    const int needed = placeBestLabels(layout, m.metrics, m.line, m.gap, band);
    for (const PlanChartLayout::BestLabel& label : layout.bestLabels) {
        layout.texts.push_back(
            {label.text,
             label.place.adjusted(m.line * static_cast<double>(label.rows.size()), 0, 0, 0)});
    }
    return needed;
}

}  // namespace

double PlanChartLayout::x(int turn) const {
    if (lastTurn == firstTurn) {
        return data.center().x();
    }
    return data.left() + data.width() * (turn - firstTurn) / (lastTurn - firstTurn);
}

double PlanChartLayout::y(double value) const {
    return data.bottom() - data.height() * (value - lowest) / (highest - lowest);
}

int PlanChartLayout::turnAt(double at) const {
    if (lastTurn == firstTurn || data.width() <= 0) {
        return firstTurn;
    }
    const double turn = firstTurn + (at - data.left()) / data.width() * (lastTurn - firstTurn);
    return static_cast<int>(std::lround(std::clamp(turn, double(firstTurn), double(lastTurn))));
}

PlanChartLayout layOutPlanChart(const QRectF& bounds, const QFont& font,
                                const PlanChartScene& scene) {
    PlanChartLayout layout;
    const Measures m(font);
    if (scene.plan == nullptr) {
        const QRectF area = bounds.adjusted(m.gap, m.gap, -m.gap, -m.gap);
        const QString message = toQString(kPressCalculateFirst);
        const QRectF place(QPointF(), m.metrics.size(0, message));
        layout.texts.push_back({message, QRectF(area.center() - place.center(), place.size())});
        return layout;
    }
    // Labels that find no place in the plot need rows above it, which make the plot smaller and
    // so move everything: lay out again with those rows, and once more with a row for every
    // label should the second pass place fewer in the plot.
    const int needed = layOutWithBand(layout, bounds, m, scene, 0);
    if (needed == 0) {
        return layout;
    }
    PlanChartLayout withBand;
    if (layOutWithBand(withBand, bounds, m, scene, needed) <= needed) {
        return withBand;
    }
    PlanChartLayout widest;
    layOutWithBand(widest, bounds, m, scene, static_cast<int>(layout.bestLabels.size()));
    return widest;
}

QString cursorLegendText(int turn, std::span<const std::string> turnDates) {
    const QString name = QStringLiteral("cursor: ");
    if (turn < 0 || static_cast<std::size_t>(turn) >= turnDates.size()) {
        return name;
    }
    return name + toQString(turnDates[static_cast<std::size_t>(turn)]);
}

}  // namespace ombrel
