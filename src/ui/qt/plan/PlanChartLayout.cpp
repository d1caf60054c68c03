#include "ui/qt/plan/PlanChartLayout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/PlanText.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

namespace {

// Point marks stand at least this far apart along a line, in pixels.
constexpr double kMarkSpacing = 28.0;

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

}  // namespace

int PlanChartLayout::turnAt(double at) const {
    if (lastTurn == firstTurn || plot.width() <= 0) {
        return firstTurn;
    }
    const double turn = firstTurn + (at - plot.left()) / plot.width() * (lastTurn - firstTurn);
    return std::clamp(static_cast<int>(std::lround(turn)), firstTurn, lastTurn);
}

PlanChartLayout layOutPlanChart(const QRectF& bounds, const QFont& font, const FinishPlan* plan,
                                bool outOfDate, std::span<const std::string> turnDates,
                                double widestDate) {
    PlanChartLayout layout;
    const QFontMetricsF metrics(font);
    // Whole pixels, so that texts placed one below the other meet and do not overlap.
    const double line = std::ceil(metrics.height());
    layout.markRadius = std::max(kLeastMarkRadius, line / 4);
    const double gap = std::ceil(line / 2);
    const QRectF area = bounds.adjusted(gap, gap, -gap, -gap);

    if (plan == nullptr) {
        const QString message = QStringLiteral("Press Calculate first");
        const QRectF place(QPointF(), metrics.size(0, message));
        layout.texts.push_back({message, QRectF(area.center() - place.center(), place.size())});
        return layout;
    }
    layout.firstTurn = plan->firstTurn;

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
        PlanChartLayout::LegendEntry entry;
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
        for (const std::optional<int64_t>& estimate : plan->conditions[row].estimates) {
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
    const double top = area.top() + (outOfDate ? line + gap / 2 : 0.0) + line / 2;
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
    const double dateWidth = widestDate;
    // Room for half a date left and right of the plot's ends, where the first and last dates stand.
    const double left = area.left() + std::max(labelWidth + gap, dateWidth / 2);
    const double right = area.right() - dateWidth / 2;
    layout.plot = QRectF(QPointF(left, top), QPointF(right, bottom));
    layout.pointerArea =
        QRectF(QPointF(left - gap / 2, top), QPointF(right + gap / 2, dateRow + line));
    if (outOfDate) {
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
        const QString date = toQString(turnDates[static_cast<std::size_t>(turn)]);
        const double width = metrics.horizontalAdvance(date);
        layout.texts.push_back({date, QRectF(layout.x(turn) - width / 2, dateRow, width, line)});
    }
    layout.markEvery = std::max(1, static_cast<int>(std::ceil(kMarkSpacing / turnWidth)));

    // Each best finish's date and estimate beside its mark: right of it where there is room,
    // else left; labels that would cover one another are moved down, then all back up into the
    // plot where they would leave it at the bottom.
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const std::optional<int16_t> best = plan->conditions[row].bestTurn;
        if (!best) {
            continue;
        }
        const QString text = toQString(turnDates[static_cast<std::size_t>(*best)]) +
                             QStringLiteral(": ") + toQString(planEstimateText(*plan, row, *best));
        const auto same =
            std::ranges::find(layout.bestLabels, text, &PlanChartLayout::BestLabel::text);
        if (same != layout.bestLabels.end()) {
            same->rows.push_back(row);
            continue;
        }
        layout.bestLabels.push_back(
            {{row},
             text,
             {layout.x(*best), layout.y(static_cast<double>(*plan->estimate(row, *best)))},
             {}});
    }
    for (PlanChartLayout::BestLabel& label : layout.bestLabels) {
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
                      [](const PlanChartLayout::BestLabel& label) { return label.place.top(); });
    // One below the other, whatever their sides: six labels fit the plot's height at the
    // chart's smallest size.
    double below = layout.plot.top();
    for (PlanChartLayout::BestLabel& label : layout.bestLabels) {
        label.place.moveTop(std::max(label.place.top(), below));
        below = label.place.bottom();
    }
    if (!layout.bestLabels.empty()) {
        const double overflow = layout.bestLabels.back().place.bottom() - layout.plot.bottom();
        if (overflow > 0) {
            for (PlanChartLayout::BestLabel& label : layout.bestLabels) {
                label.place.translate(0, -overflow);
            }
        }
    }
    for (const PlanChartLayout::BestLabel& label : layout.bestLabels) {
        layout.texts.push_back(
            {label.text,
             label.place.adjusted(line * static_cast<double>(label.rows.size()), 0, 0, 0)});
    }
    return layout;
}

}  // namespace ombrel
