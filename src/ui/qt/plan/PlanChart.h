#pragma once
// The finish plan drawn: the six estimates against the finish date, one line a condition, each
// told apart by its colour (from a palette that colour-blind readers can tell apart), its dashes
// and its point marks; a legend with the conditions' names as the main window writes them; on
// each line a ring at the finish date the calculation had picked and a filled mark at the best
// finish, with that date and estimate written beside it. A date cursor, moved by the pointer
// or by the keys (Left and Right a turn, PageUp and PageDown ten, Home and End to the ends),
// reads out the date and the six estimates, on screen and to screen readers.
//
// It draws the plan it is given and holds nothing else but the cursor. Its colours are its own,
// dark on white, as a printed chart's, so that a saved picture looks the same on any desktop.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "estimate/FinishPlan.h"
#include "ui/qt/plan/PlanChartLayout.h"

namespace ombrel {

class PlanChart : public QWidget {
    Q_OBJECT

  public:
    struct Shown {
        std::optional<FinishPlan> plan;  // nothing before any calculation
        // The finish turn each condition had in the calculation, marked with a ring.
        std::array<int, kVictoryConditions> pickedTurns{};
        bool outOfDate = false;  // drawn dimmed
    };

    // `turnDates` names the turns on the axis and in the readout; it must outlive the chart.
    PlanChart(std::span<const std::string> turnDates, QWidget* parent);

    // Draws `shown`; the cursor stays on its turn where the new plan has it, else it goes to
    // the first turn.
    void showPlan(Shown shown);
    const Shown& shown() const { return shown_; }

    // The turn under the cursor; -1 without a plan.
    int cursorTurn() const { return cursorTurn_; }
    void moveCursorTo(int turn);
    // The cursor's date and the six estimates, one line each; "" without a plan.
    QStringList readout() const;
    // The same in one line with the conditions named as speech says them, the chart's value to a
    // screen reader.
    QString spokenReadout() const;

    // Every text the chart draws now and where, in its own coordinates: the fitting checks
    // that each lies whole inside the chart and that none covers another.
    using DrawnText = PlanChartText;
    std::vector<DrawnText> drawnTexts() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  signals:
    void cursorMoved(int turn);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    PlanChartLayout layOut() const;
    void paint(QPainter& painter, const PlanChartLayout& layout) const;
    double widestDate() const;

    std::span<const std::string> turnDates_;
    Shown shown_;
    int cursorTurn_ = -1;
    mutable std::optional<std::pair<QFont, double>> widestDate_;  // in that font
};

}  // namespace ombrel
