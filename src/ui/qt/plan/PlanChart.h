#pragma once
// The finish plan drawn: the six estimates against the finish date, one line a condition, each
// told apart by its colour (from a palette that colour-blind readers can tell apart), its dashes
// and its point marks; axis titles; a legend with the conditions' names as the main window
// writes them, the marks and the cursor; on each line a ring at the finish date the calculation
// had picked, a filled mark at the best finish with that date and estimate written where it
// covers nothing, and a bar where a limit cuts the line off.
//
// A date cursor, moved by the pointer or by the keys (Left and Right a turn, Page Down and
// Page Up ten later or earlier, Home and End to the ends), reads out the date and the six
// estimates, on screen and to screen readers. The chart zooms into a range of dates with + and
// -, the wheel or a drag across the dates, 0 shows them all again; the estimate axis fits the
// estimates in view, so one far above the rest does not flatten the others.
//
// It draws the plan it is given and holds nothing else but where the cursor and the range are
// (PlanView). Its colours are its own, dark on white, as a printed chart's, so that a saved
// picture looks the same on any desktop.

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "estimate/FinishPlan.h"
#include "ui/PlanView.h"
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

    // Draws `shown`; the cursor and a zoomed range stay where the new plan has them.
    void showPlan(Shown shown);
    const Shown& shown() const { return shown_; }
    const PlanView& view() const { return view_; }

    // The turn under the cursor; -1 without a plan.
    int cursorTurn() const { return view_.cursor(); }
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
    // Where everything stands now, for the tests.
    const PlanChartLayout& layout() const;

    // The chart as a picture for a file, at the chart's size and pixel ratio: `caption` above
    // it (its first line the title, in bold), and no cursor or focus frame. The PNG keeps the
    // caption's first line as its Title and the rest as its Description.
    QImage picture(const QStringList& caption) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  signals:
    void cursorMoved(int turn);

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct Look {
        bool cursor = true;
        bool focus = true;
    };
    // What a layout draws whatever the cursor, and what moves with the cursor or the user.
    void paintStill(QPainter& painter, const PlanChartLayout& layout) const;
    void paintMoving(QPainter& painter, const PlanChartLayout& layout, Look look) const;
    // After the view changed: redraw, and tell of a new cursor or range.
    void viewChanged(int cursorBefore, std::pair<int, int> rangeBefore);
    void describe();
    double widestDate() const;

    std::span<const std::string> turnDates_;
    Shown shown_;
    PlanView view_;
    std::uint64_t shownRevision_ = 0;
    // The layout for the size, font, plan and range it was made for: it changes only with
    // those, not with the cursor.
    struct CachedLayout {
        QSize size;
        QFont font;
        std::uint64_t revision = 0;
        std::pair<int, int> range;
        PlanChartLayout layout;
    };
    mutable std::optional<CachedLayout> layout_;
    mutable std::uint64_t layoutGeneration_ = 0;  // counts the layouts made
    // The still part of the chart for the layout of that generation.
    QPixmap staticPicture_;
    std::uint64_t staticFor_ = 0;
    mutable std::optional<std::pair<QFont, double>> widestDate_;  // in that font
    // A drag across the dates: where it began and where the pointer is now, in x.
    std::optional<std::pair<double, double>> drag_;
    int wheelAngle_ = 0;  // the wheel's turn not yet acted on, in eighths of a degree
    QString spoken_;      // the value a screen reader was last told
};

}  // namespace ombrel
