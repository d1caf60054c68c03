#pragma once
// Where the plan chart puts each of its parts, worked out from the chart's size, its font, the
// plan and the range of finish dates shown: the plot and its scales with their titles, the dates
// under it and the estimates beside it, each condition's line, point marks, ring and the places
// where a limit cuts it, the legend, and the best finishes' labels, each where it covers no line,
// mark, ring, number or other label (in a row above the plot, with a leader line, where the plot
// has no such place). Nothing is drawn here: the chart paints what this places, and the tests
// read it without a screen.
//
// It ends for every size, down to nothing at all, and every range of estimates; below the
// chart's minimum size the parts may overlap, but they are all still placed.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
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

// What the chart is asked to show.
struct PlanChartScene {
    const FinishPlan* plan = nullptr;  // nothing before any calculation
    bool outOfDate = false;            // with the banner that says so
    // The finish turn each condition had in the calculation, marked with a ring.
    std::array<int, kVictoryConditions> pickedTurns{};
    int fromTurn = 0;  // the finish turns shown
    int toTurn = kLastTurn;
    std::span<const std::string> turnDates;
    double widestDate = 0.0;  // the width of the widest of turnDates in the chart's font
};

struct PlanChartLayout {
    QRectF plot;           // the axes' box
    QRectF data;           // where the estimates lie: the plot less the room a ring takes
    QRectF pointerArea;    // where pointing moves the cursor: the plot and the dates under it
    double lowest = 0.0;   // the estimate at the data's bottom edge
    double highest = 1.0;  // and at its top
    int firstTurn = 0;     // the range shown
    int lastTurn = kLastTurn;
    std::vector<double> valueTicks;
    std::vector<int> turnTicks;
    int markEvery = 1;
    double markRadius = kLeastMarkRadius;
    double ringRadius = 2 * kLeastMarkRadius;    // the finish date picked
    double bestRadius = 1.4 * kLeastMarkRadius;  // the best finish's filled mark

    struct Series {
        std::vector<std::vector<QPointF>> runs;  // the line, broken where a turn has no estimate
        std::vector<QPointF> marks;              // its point marks
        std::optional<QPointF> ring;             // the finish date picked, where it has a value
        std::vector<QPointF> cuts;               // the last point before a limit refuses the rest
    };
    std::array<Series, kVictoryConditions> series;

    enum class LegendKind { Condition, Picked, Best, Cursor, Cut };
    struct LegendEntry {
        QRectF sample;
        LegendKind kind = LegendKind::Condition;
        std::size_t row = 0;  // of a condition's entry
    };
    std::vector<LegendEntry> legend;
    // Where the legend writes the cursor's date: wide enough for any date.
    QRectF cursorText;

    // Conditions whose best finish falls on the same date with the same estimate share a label.
    struct BestLabel {
        std::vector<std::size_t> rows;
        QString text;
        QPointF mark;
        QRectF place;         // the marks of its lines, then the text
        bool leader = false;  // away from its mark: a line leads from the mark to it
    };
    std::vector<BestLabel> bestLabels;
    // Every text but the cursor's date, which the chart adds where cursorText is.
    std::vector<PlanChartText> texts;

    double x(int turn) const;
    double y(double value) const;
    // The shown turn nearest to `x`.
    int turnAt(double x) const;
};

// The layout of a chart within `bounds` in `font` showing `scene`.
PlanChartLayout layOutPlanChart(const QRectF& bounds, const QFont& font,
                                const PlanChartScene& scene);

// What the legend writes of the cursor at `turn`.
QString cursorLegendText(int turn, std::span<const std::string> turnDates);

}  // namespace ombrel
