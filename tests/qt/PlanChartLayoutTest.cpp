// Where the plan chart puts its parts, without a window: over generated plans, each best
// finish's label covers no line, mark, ring, number or other text, inside the chart, at the
// chart's first and smallest sizes; and the layout ends, whatever the size and the estimates.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calendar/TurnCalendar.h"
#include "ui/qt/plan/PlanChart.h"
#include "ui/qt/plan/PlanChartLayout.h"
#include "ui/qt/shared/WidestText.h"

namespace ombrel::testing {
namespace {

// Calculations that Calculate accepts, of every kind of plan: rising, falling, with peaks, with
// turns beyond the limit, negative where the maximum score is, on any current turn.
class GeneratedPlans {
  public:
    explicit GeneratedPlans(unsigned seed) : random_(seed) {}

    std::optional<FinishPlan> next() {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            CalculationInputs in;
            in.currentTurn = static_cast<int16_t>(between(0, 530));
            in.curYear = signedYearOfTurn(in.currentTurn);
            in.score =
                std::to_string(between(0, 2) == 0 ? between(150000, 210000) : between(0, 20000));
            const int rate = between(-300, 300);
            in.overrideGrowth =
                (rate < 0 ? "-0." : "0.") + std::to_string(10000 + std::abs(rate)).substr(1);
            in.maxScore = std::to_string((between(0, 4) == 0 ? -1 : 1) * between(1000, 50000));
            for (std::size_t row = 0; row < kVictoryConditions; ++row) {
                in.overrideTurns[row] = static_cast<int16_t>(between(1, 540));
                in.finishTurns[row] = static_cast<int16_t>(
                    between(in.currentTurn, std::min(540, in.currentTurn + 3)));
            }
            const auto results = calculate(in);
            if (results && *results) {
                return planFinishes(in, **results);
            }
        }
        return std::nullopt;
    }

    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

  private:
    std::mt19937 random_;
};

PlanChartScene sceneOf(const FinishPlan& plan, const std::vector<std::string>& dates,
                       const QFont& font) {
    PlanChartScene scene;
    scene.plan = &plan;
    scene.fromTurn = plan.firstTurn;
    scene.toTurn = kLastTurn;
    scene.turnDates = dates;
    scene.widestDate = widestText(dates, font).width;
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        scene.pickedTurns[row] = plan.inputs.finishTurns[row];
    }
    return scene;
}

// Whether a line drawn from `a` to `b` with a pen of 2 pixels touches `rect`: points along it,
// half a pixel apart.
bool lineTouches(const QRectF& rect, QPointF a, QPointF b) {
    const QRectF wide = rect.adjusted(-1, -1, 1, 1);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (wide.contains(QPointF(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y())))) {
            return true;
        }
    }
    return false;
}

bool markTouches(const QRectF& rect, QPointF at, double radius) {
    return rect.intersects(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
}

// What covers the label at `place` of the layout's best label `index`, "" for nothing.
std::string coveredBy(const PlanChartLayout& layout, std::size_t index, const QRectF& bounds) {
    const QRectF place = layout.bestLabels[index].place;
    if (!bounds.contains(place)) {
        return "the chart's edge";
    }
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const PlanChartLayout::Series& series = layout.series[row];
        for (const std::vector<QPointF>& run : series.runs) {
            for (std::size_t i = 0; i + 1 < run.size(); ++i) {
                if (lineTouches(place, run[i], run[i + 1])) {
                    return "the line of row " + std::to_string(row);
                }
            }
        }
        for (const QPointF& mark : series.marks) {
            if (markTouches(place, mark, layout.markRadius)) {
                return "a mark of row " + std::to_string(row);
            }
        }
        if (series.ring && markTouches(place, *series.ring, layout.ringRadius)) {
            return "the ring of row " + std::to_string(row);
        }
    }
    for (std::size_t other = 0; other < layout.bestLabels.size(); ++other) {
        const PlanChartLayout::BestLabel& label = layout.bestLabels[other];
        if (markTouches(place, label.mark, layout.bestRadius)) {
            return "a best finish's mark";
        }
        if (other != index && label.place.intersects(place)) {
            return "the label " + label.text.toStdString();
        }
    }
    for (const PlanChartText& text : layout.texts) {
        if (text.text != layout.bestLabels[index].text && text.place.intersects(place)) {
            return "the text " + text.text.toStdString();
        }
    }
    return {};
}

TEST(PlanChartLayoutTest, NoLabelCoversALineAMarkANumberOrAnotherText) {
    const std::vector<std::string> dates = buildTurnDates();
    const QFont font = QApplication::font();
    PlanChart chart(dates, nullptr);
    chart.setFont(font);
    GeneratedPlans plans(20270102);
    int labels = 0;
    int inBand = 0;
    for (int round = 0; round < 40; ++round) {
        const std::optional<FinishPlan> plan = plans.next();
        ASSERT_TRUE(plan);
        for (const QSize size : {chart.sizeHint(), chart.minimumSizeHint()}) {
            SCOPED_TRACE("round " + std::to_string(round) + " at " + std::to_string(size.width()) +
                         " x " + std::to_string(size.height()));
            const QRectF bounds(QPointF(0, 0), QSizeF(size));
            const PlanChartLayout layout =
                layOutPlanChart(bounds, font, sceneOf(*plan, dates, font));
            for (std::size_t i = 0; i < layout.bestLabels.size(); ++i) {
                ++labels;
                inBand += layout.bestLabels[i].place.bottom() <= layout.plot.top() ? 1 : 0;
                EXPECT_EQ(coveredBy(layout, i, bounds), "")
                    << layout.bestLabels[i].text.toStdString();
            }
        }
    }
    // Both ways of placing a label were taken.
    EXPECT_GT(labels - inBand, 20);
    EXPECT_GT(inBand, 5);
}

// The layout ends and gives finite places for every size down to nothing and every range of
// estimates, across 0 too; a plot of 800 by 120 once did not.
TEST(PlanChartLayoutTest, EndsForEverySizeAndRange) {
    const std::vector<std::string> dates = buildTurnDates();
    const QFont font = QApplication::font();
    GeneratedPlans plans(7);
    std::vector<QSize> sizes{{1, 1}, {0, 0}, {800, 120}, {800, 60}, {2, 900}, {900, 2}};
    for (int i = 0; i < 30; ++i) {
        sizes.emplace_back(plans.between(1, 1200), plans.between(1, 900));
    }
    for (int round = 0; round < 12; ++round) {
        const std::optional<FinishPlan> plan = plans.next();
        ASSERT_TRUE(plan);
        PlanChartScene scene = sceneOf(*plan, dates, font);
        for (const QSize& size : sizes) {
            scene.fromTurn = plans.between(plan->firstTurn, kLastTurn);
            scene.toTurn = plans.between(scene.fromTurn, kLastTurn);
            const PlanChartLayout layout =
                layOutPlanChart(QRectF(QPointF(0, 0), QSizeF(size)), font, scene);
            EXPECT_TRUE(std::isfinite(layout.lowest) && std::isfinite(layout.highest));
            EXPECT_LT(layout.lowest, layout.highest);
            EXPECT_LE(layout.valueTicks.size(), 64u);
            for (const PlanChartText& text : layout.texts) {
                ASSERT_TRUE(std::isfinite(text.place.left()) && std::isfinite(text.place.top()))
                    << text.text.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace ombrel::testing
