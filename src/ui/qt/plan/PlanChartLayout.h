#pragma once
// Where the plan chart puts each of its parts, worked out from the chart's size, its font and
// the plan: the plot and its scales, the dates under it and the estimates beside it, the legend,
// and the best finishes' labels, kept clear of one another. Nothing is drawn here: the chart
// paints what this places, and the fitting tests read the texts it places.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/TurnCalendar.h"
#include "estimate/FinishPlan.h"

namespace ombrel {

// A text of the chart and where it stands, in the chart's coordinates.
struct PlanChartText {
    QString text;
    QRectF place;
};

// Point marks are a quarter of a line of text across from their middle, at least this much.
inline constexpr double kLeastMarkRadius = 3.5;

struct PlanChartLayout {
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
    std::vector<PlanChartText> texts;

    double x(int turn) const {
        if (lastTurn == firstTurn) {
            return plot.center().x();
        }
        return plot.left() + plot.width() * (turn - firstTurn) / (lastTurn - firstTurn);
    }
    double y(double value) const {
        return plot.bottom() - plot.height() * (value - lowest) / (highest - lowest);
    }
    // The plan's turn nearest to `x`.
    int turnAt(double x) const;
};

// The layout of a chart within `bounds` in `font` showing `plan` (nothing before any calculation),
// with the banner of an out-of-date plan; `widestDate` is the width of the widest of
// `turnDates` in that font.
PlanChartLayout layOutPlanChart(const QRectF& bounds, const QFont& font, const FinishPlan* plan,
                                bool outOfDate, std::span<const std::string> turnDates,
                                double widestDate);

}  // namespace ombrel
