#include "ui/qt/plan/PlanChart.h"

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
#include "ui/qt/plan/PlanChartLayout.h"
#include "ui/qt/shared/ShownValueAccessible.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

namespace {

enum class Mark { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross };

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

constexpr int kPageTurns = 10;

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

QAccessibleInterface* planChartAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ombrel::PlanChart") && object != nullptr) {
        return new PlanChartAccessible(static_cast<PlanChart*>(object));
    }
    return nullptr;
}

}  // namespace

PlanChart::PlanChart(std::span<const std::string> turnDates, QWidget* parent)
    : QWidget(parent), turnDates_(turnDates) {
    QAccessible::installFactory(&planChartAccessible);
    setObjectName(QStringLiteral("planChart"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Finish plan chart"));
}

void PlanChart::showPlan(Shown shown) {
    shown_ = std::move(shown);
    const int before = cursorTurn_;
    if (!shown_.plan) {
        cursorTurn_ = -1;
    } else if (cursorTurn_ < shown_.plan->firstTurn) {
        cursorTurn_ = shown_.plan->firstTurn;
    }
    update();
    if (cursorTurn_ != before || shown_.plan) {
        emit cursorMoved(cursorTurn_);
    }
}

void PlanChart::moveCursorTo(int turn) {
    if (!shown_.plan) {
        return;
    }
    turn = std::clamp(turn, static_cast<int>(shown_.plan->firstTurn), kLastTurn);
    if (turn == cursorTurn_) {
        return;
    }
    const QString before = spokenReadout();
    cursorTurn_ = turn;
    update();
    if (QAccessible::isActive()) {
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

std::vector<PlanChart::DrawnText> PlanChart::drawnTexts() const {
    return layOut().texts;
}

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

PlanChartLayout PlanChart::layOut() const {
    return layOutPlanChart(QRectF(rect()), font(), shown_.plan ? &*shown_.plan : nullptr,
                           shown_.outOfDate, turnDates_, widestDate());
}

void PlanChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, layOut());
}

void PlanChart::paint(QPainter& painter, const PlanChartLayout& layout) const {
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
    for (const PlanChartLayout::BestLabel& label : layout.bestLabels) {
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
    for (const PlanChartLayout::BestLabel& label : layout.bestLabels) {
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
    for (const PlanChartLayout::LegendEntry& entry : layout.legend) {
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
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    const PlanChartLayout layout = layOut();
    if (shown_.plan && layout.pointerArea.contains(event->position())) {
        moveCursorTo(layout.turnAt(event->position().x()));
    }
    QWidget::mouseMoveEvent(event);
}

void PlanChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    mouseMoveEvent(event);
}

}  // namespace ombrel
