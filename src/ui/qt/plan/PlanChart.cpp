/*
 * Draws a finish plan as one line per victory condition over the turns, and lets the user move a
 * cursor and zoom by key, mouse and wheel. Input changes view_, and viewChanged() then repaints,
 * updates the accessible texts and emits cursorMoved as needed. layout() turns the size, font,
 * plan and range of turns into positions and keeps them until one of these changes. Painting is
 * split by what the cursor affects: paintStill() fills a cached picture, paintMoving() draws over
 * it. picture() uses both to make an image with a caption.
 */
#include "ui/qt/plan/PlanChart.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "calendar/TurnCalendar.h"
#include "ui/PlanText.h"
#include "ui/qt/shared/QtText.h"
#include "ui/qt/shared/ShownValueAccessible.h"
#include "ui/qt/shared/WidestText.h"

namespace ombrel {

namespace {

// A mark's outline comes from the painter's pen and its filling from the brush; Cross is two
// lines, so the brush has no effect on it.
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
// The leading byte is the alpha: 0x40 of 0xFF is about a quarter opaque, so the lines stay visible
// under the band. It needs QColor::fromRgba, as QColor's constructor from a QRgb ignores the
// alpha.
constexpr QRgb kDragBand = 0x400072B2;
// How faint an out-of-date plan is drawn.
constexpr double kDimmed = 0.35;
// A wheel's notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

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
            // Qt's y grows downwards, so s = 1 puts the tip above `at` and s = -1 turns the
            // triangle over. With r = 5 the tip lies 6 from `at`, the base 4 on the other side,
            // and the base is 11 wide.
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

// Where the cursor crosses a line: a bar across it, a shape no mark of the chart has.
void drawCursorDot(QPainter& painter, QPointF at, double radius) {
    painter.setPen(QPen(QColor::fromRgba(kInk), 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(at.x() - radius, at.y()), QPointF(at.x() + radius, at.y()));
}

// Where a limit cuts a line: a bar standing across its last point.
void drawCut(QPainter& painter, QPointF at, double radius) {
    painter.drawLine(QPointF(at.x(), at.y() - radius), QPointF(at.x(), at.y() + radius));
}

// The dashes are for the line itself; marks, cuts and rings take the solid pen, since a dash
// pattern would leave gaps in such small outlines. The flat cap ends a stroke exactly at its last
// point instead of half a pen width beyond it.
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

    // Asked of the chart at every request, so the value follows the cursor without a copy to keep
    // in step.
    QString value() const override {
        return static_cast<const PlanChart*>(object())->spokenReadout();
    }

  protected:
    QRect valueArea() const override { return widget()->rect(); }
    Qt::Alignment valueAlignment() const override { return Qt::AlignLeft | Qt::AlignTop; }
};

// Qt passes the class name from the meta-object, namespace included, so this string must change if
// PlanChart is renamed or moved to another namespace. A null result tells Qt that this factory has
// nothing for the object.
QAccessibleInterface* planChartAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ombrel::PlanChart") && object != nullptr) {
        return new PlanChartAccessible(static_cast<PlanChart*>(object));
    }
    return nullptr;
}

}  // namespace

PlanChart::PlanChart(std::span<const std::string> turnDates, QWidget* parent)
    : QWidget(parent), turnDates_(turnDates) {
    // Comes before describe(), because naming a widget can make Qt create its accessible
    // interface, which would then be the stock one. Qt keeps a factory that is installed again
    // only once, so several charts may do this.
    QAccessible::installFactory(&planChartAccessible);
    setObjectName(QStringLiteral("planChart"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is down, and the cursor could not
    // follow a hovering pointer.
    setMouseTracking(true);
    describe();
}

void PlanChart::showPlan(Shown shown) {
    shown_ = std::move(shown);
    // Part of the key that layout() compares: a new plan, new picked turns or a changed
    // out-of-date flag must force a new layout even when size, font and range stay the same.
    ++shownRevision_;
    const int before = view_.cursor();
    const std::pair range{view_.from(), view_.to()};
    if (shown_.plan) {
        view_.showPlan(shown_.plan->firstTurn);
    } else {
        view_.clear();
    }
    viewChanged(before, range);
    // viewChanged() describes the chart only when the range has changed, but the description also
    // depends on the plan, its out-of-date flag and the picked turns.
    describe();
    // The readout follows a new plan even where the cursor stays.
    emit cursorMoved(view_.cursor());
}

void PlanChart::moveCursorTo(int turn) {
    const int before = view_.cursor();
    const std::pair range{view_.from(), view_.to()};
    view_.moveCursorTo(turn);
    viewChanged(before, range);
}

// Every change of view_ ends here. The caller notes the cursor and the range before it touches
// view_ and passes them in, so that only a real change renews the description or emits
// cursorMoved; the repaint is requested in any case.
void PlanChart::viewChanged(int cursorBefore, std::pair<int, int> rangeBefore) {
    update();
    if (rangeBefore != std::pair{view_.from(), view_.to()}) {
        describe();
    }
    if (cursorBefore != view_.cursor()) {
        const QString spoken = spokenReadout();
        if (QAccessible::isActive()) {
            QAccessibleTextUpdateEvent changed(this, 0, spoken_, spoken);
            QAccessible::updateAccessibility(&changed);
        }
        // Kept up to date even when no assistive technology listens, so that one started later
        // gets the right old text with its first event.
        spoken_ = spoken;
        emit cursorMoved(view_.cursor());
    }
}

// Without a plan the text functions get a null pointer, so the chart has a name and a description
// from its construction on.
void PlanChart::describe() {
    const FinishPlan* plan = shown_.plan ? &*shown_.plan : nullptr;
    setAccessibleName(toQString(planChartName(plan)));
    setAccessibleDescription(toQString(planChartDescription(
        plan, shown_.outOfDate, shown_.pickedTurns, view_.from(), view_.to(), turnDates_)));
}

QStringList PlanChart::readout() const {
    QStringList lines;
    if (!shown_.plan || !view_.hasPlan()) {
        return lines;
    }
    for (const std::string& line : planReadout(*shown_.plan, view_.cursor(), turnDates_)) {
        lines.append(toQString(line));
    }
    return lines;
}

// Uses the same estimates as readout(), but with the conditions' spoken names, and joins the lines
// with commas, as an accessible value is read as one text. Empty without a plan.
QString PlanChart::spokenReadout() const {
    if (!shown_.plan || !view_.hasPlan()) {
        return {};
    }
    QStringList lines;
    for (const std::string& line :
         planReadout(*shown_.plan, view_.cursor(), turnDates_, ConditionNames::Spoken)) {
        lines.append(toQString(line));
    }
    return lines.join(QStringLiteral(", "));
}

std::vector<PlanChart::DrawnText> PlanChart::drawnTexts() const {
    std::vector<DrawnText> texts = layout().texts;
    // The cursor's date is missing from the layout's texts because it changes while the layout
    // stays. It is added here with the width it really takes, not that of the whole room kept for
    // it.
    if (shown_.plan) {
        const QRectF room = layout().cursorText;
        const QString cursor = cursorLegendText(view_.cursor(), turnDates_);
        texts.push_back(
            {cursor, QRectF(room.topLeft(), QSizeF(QFontMetricsF(font()).horizontalAdvance(cursor),
                                                   room.height()))});
    }
    return texts;
}

QSize PlanChart::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(static_cast<int>(std::ceil(metrics.averageCharWidth() * 60)),
                 static_cast<int>(std::ceil(metrics.height() * 26)));
}

QSize PlanChart::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(static_cast<int>(std::ceil(metrics.averageCharWidth() * 90)),
                 static_cast<int>(std::ceil(metrics.height() * 30)));
}

// Finding the widest date means measuring the whole list, so the result is kept with the font it
// was measured in and found again only when the font differs.
double PlanChart::widestDate() const {
    if (!widestDate_ || widestDate_->first != font()) {
        widestDate_ = {font(), widestText(turnDates_, font()).width};
    }
    return widestDate_->second;
}

// Rebuilds the layout when the size, font, shown revision or range of turns differs from the kept
// one. The cursor is deliberately not part of this key, so moving it costs no new layout. The
// reference leads into the cache: after a zoom or a resize, the next call replaces what it refers
// to.
const PlanChartLayout& PlanChart::layout() const {
    const std::pair range{view_.from(), view_.to()};
    if (!layout_ || layout_->size != size() || layout_->font != font() ||
        layout_->revision != shownRevision_ || layout_->range != range) {
        PlanChartScene scene;
        scene.plan = shown_.plan ? &*shown_.plan : nullptr;
        scene.outOfDate = shown_.outOfDate;
        scene.pickedTurns = shown_.pickedTurns;
        scene.fromTurn = range.first;
        scene.toTurn = range.second;
        scene.turnDates = turnDates_;
        scene.widestDate = widestDate();
        // Lets paintEvent() see with one comparison that its still picture belongs to an earlier
        // layout.
        ++layoutGeneration_;
        layout_ = CachedLayout{size(), font(), shownRevision_, range,
                               layOutPlanChart(QRectF(rect()), font(), scene)};
    }
    return layout_->layout;
}

// Works in two passes, because the image's height is known only once the wrapped caption has been
// measured. The first caption entry is the bold title. With a gap of 8, a title 16 high and a
// second entry 32 high, the chart starts at 8 + 16 + 32 = 56; with no caption it starts at the
// gap.
QImage PlanChart::picture(const QStringList& caption) const {
    const QFontMetricsF metrics(font());
    const double line = std::ceil(metrics.height());
    const double gap = std::ceil(line / 2);
    QFont title = font();
    title.setBold(true);
    // The height is a mere upper bound, so that wrapping is limited by the width alone; the width
    // is kept at 1 or more for a very narrow chart.
    const QRectF room(gap, gap, std::max(1.0, width() - 2 * gap), 1e6);
    std::vector<std::pair<QRectF, QFont>> places;
    double top = gap;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QFont& used = i == 0 ? title : font();
        const QRectF needs = QFontMetricsF(used).boundingRect(room.translated(0, top - room.top()),
                                                              Qt::TextWordWrap, caption[i]);
        places.emplace_back(QRectF(room.left(), top, room.width(), needs.height()), used);
        top += needs.height();
    }
    const int captionHeight = static_cast<int>(std::ceil(top));
    const qreal ratio = devicePixelRatioF();
    // The size is in device pixels, and the ratio set below lets the painter work in logical ones:
    // 600 by 500 at a ratio of 2 becomes 1200 by 1000 pixels.
    QImage image(QSize(width(), captionHeight + height()) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, and paintStill() fills only the chart's part, not the
    // caption's.
    image.fill(QColor::fromRgba(kPaper));
    {
        QPainter painter(&image);
        painter.setPen(QColor::fromRgba(kInk));
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const auto& [place, used] = places[static_cast<std::size_t>(i)];
            painter.setFont(used);
            painter.drawText(place, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, caption[i]);
        }
        // The layout's positions start at the widget's top left corner, so the painter's origin
        // moves below the caption.
        painter.translate(0, captionHeight);
        paintStill(painter, layout());
        // A saved picture shows neither the focus frame nor the cursor, which belong to the live
        // widget.
        paintMoving(painter, layout(), Look{false, false});
    }
    if (!caption.isEmpty()) {
        image.setText(QStringLiteral("Title"), caption.front());
        // Entries after the title are joined by line breaks; a caption with a title alone gives an
        // empty description.
        image.setText(QStringLiteral("Description"), caption.mid(1).join(QLatin1Char('\n')));
    }
    return image;
}

void PlanChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The next call of layout() builds a new one and raises the generation, which also makes
        // paintEvent() redraw the still picture.
        layout_.reset();
    }
    QWidget::changeEvent(event);
}

// What does not move with the cursor is drawn once for each layout, into a picture at the
// screen's pixel ratio; a paint copies it and draws the cursor, the focus and a drag over it.
void PlanChart::paintEvent(QPaintEvent*) {
    // Must come before the comparison below, since this call may raise layoutGeneration_.
    const PlanChartLayout& laidOut = layout();
    const qreal ratio = devicePixelRatioF();
    if (staticFor_ != layoutGeneration_ || staticPicture_.devicePixelRatio() != ratio ||
        staticPicture_.size() != size() * ratio) {
        staticPicture_ = QPixmap(size() * ratio);
        staticPicture_.setDevicePixelRatio(ratio);
        QPainter onPicture(&staticPicture_);
        paintStill(onPicture, laidOut);
        staticFor_ = layoutGeneration_;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, staticPicture_);
    paintMoving(painter, laidOut, Look{});
}

void PlanChart::paintStill(QPainter& painter, const PlanChartLayout& layout) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // Covers the whole area first: the pixmap that paintEvent() hands in has undefined contents
    // until then.
    painter.fillRect(rect(), QColor::fromRgba(kPaper));
    painter.setFont(font());
    const auto drawTexts = [&] {
        painter.setPen(QColor::fromRgba(kInk));
        for (const DrawnText& text : layout.texts) {
            painter.drawText(text.place, Qt::AlignLeft | Qt::AlignVCenter, text.text);
        }
    };
    // With no plan there are no ticks, lines or legend to draw, only the texts that the layout
    // holds for this case.
    if (!shown_.plan) {
        drawTexts();
        return;
    }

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

    // The saved state limits the dimming to the lines, their marks and the leaders; grid, labels
    // and legend keep their full strength, so an out-of-date plan stays readable.
    painter.save();
    if (shown_.outOfDate) {
        painter.setOpacity(kDimmed);
    }
    // The lines, broken where a turn has no estimate, with their point marks and cuts.
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        const PlanChartLayout::Series& series = layout.series[row];
        QPainterPath path;
        for (const std::vector<QPointF>& run : series.runs) {
            // Each run starts a new subpath, so no line bridges the gap to the run before. A run
            // must hold at least one point, as front() is taken unchecked; a run of one point adds
            // no line.
            path.moveTo(run.front());
            for (std::size_t i = 1; i < run.size(); ++i) {
                path.lineTo(run[i]);
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(seriesPen(row, true));
        painter.drawPath(path);
        painter.setPen(seriesPen(row, false));
        for (const QPointF& cut : series.cuts) {
            drawCut(painter, cut, layout.ringRadius);
        }
        // Filled with the paper's colour and drawn after the path, so the line does not show
        // through the mark.
        painter.setBrush(QColor::fromRgba(kPaper));
        for (const QPointF& mark : series.marks) {
            drawMark(painter, kSeries[row].mark, mark, layout.markRadius);
        }
        // The finish date picked: a ring.
        if (series.ring) {
            // Without a filling, as the ring goes around a mark that is already drawn.
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(*series.ring, layout.ringRadius, layout.ringRadius);
        }
    }
    // The best finish: a filled mark, and a leader to its label where that stands away.
    for (const PlanChartLayout::BestLabel& label : layout.bestLabels) {
        if (label.leader) {
            const QRectF& to = label.place;
            // Clamping gives the point of the label's rectangle nearest to the mark. For a label
            // from x 100 to 160 and y 20 to 34, a mark at (80, 50) gets a leader ending at (100,
            // 34).
            const QPointF end(std::clamp(label.mark.x(), to.left(), to.right()),
                              std::clamp(label.mark.y(), to.top(), to.bottom()));
            painter.setPen(QPen(QColor::fromRgba(kAxis), 1.0));
            painter.drawLine(label.mark, end);
        }
        // Conditions that share a label share its point too, so their marks lie on top of each
        // other here; the row of marks in the label below tells them apart.
        for (const std::size_t row : label.rows) {
            painter.setPen(QPen(QColor::fromRgba(kInk), 1.0));
            painter.setBrush(QColor::fromRgba(kSeries[row].colour));
            drawMark(painter, kSeries[row].mark, label.mark, layout.bestRadius);
        }
    }
    painter.restore();

    // Each label led by the marks of its lines.
    for (const PlanChartLayout::BestLabel& label : layout.bestLabels) {
        // Each mark gets a square as wide as the label is high. With a height of 16 and a left
        // edge at 100, the first two marks are centred at 108 and 124.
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
        switch (entry.kind) {
            case PlanChartLayout::LegendKind::Condition:
                painter.setPen(seriesPen(entry.row, true));
                painter.drawLine(QPointF(entry.sample.left(), middle.y()),
                                 QPointF(entry.sample.right(), middle.y()));
                painter.setPen(seriesPen(entry.row, false));
                painter.setBrush(QColor::fromRgba(kPaper));
                drawMark(painter, kSeries[entry.row].mark, middle, layout.markRadius);
                break;
            case PlanChartLayout::LegendKind::Picked:
                painter.setPen(QPen(QColor::fromRgba(kInk), 2.0));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(middle, layout.ringRadius, layout.ringRadius);
                break;
            case PlanChartLayout::LegendKind::Best:
                painter.setPen(QPen(QColor::fromRgba(kInk), 1.0));
                // A neutral grey disc, because the best finishes in the plot differ in colour and
                // shape from one condition to the next.
                painter.setBrush(QColor::fromRgba(kAxis));
                painter.drawEllipse(middle, layout.bestRadius, layout.bestRadius);
                break;
            case PlanChartLayout::LegendKind::Cursor:
                // This sample never changes and so belongs to the still picture; the date beside
                // it is drawn by paintMoving().
                painter.setPen(QPen(QColor::fromRgba(kCursor), 1.0, Qt::DashLine));
                painter.drawLine(QPointF(middle.x(), entry.sample.top()),
                                 QPointF(middle.x(), entry.sample.bottom()));
                drawCursorDot(painter, middle, layout.markRadius);
                break;
            case PlanChartLayout::LegendKind::Cut:
                painter.setPen(QPen(QColor::fromRgba(kInk), 2.0, Qt::SolidLine, Qt::FlatCap));
                painter.drawLine(QPointF(entry.sample.left(), middle.y()), middle);
                drawCut(painter, middle, layout.ringRadius);
                break;
        }
    }

    drawTexts();
}

// The cursor's line, its bars across the lines and its date in the legend, the focus frame and
// a drag's band, over the still picture.
void PlanChart::paintMoving(QPainter& painter, const PlanChartLayout& layout, Look look) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    if (look.focus && hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 2.0);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the rectangle's edge, so moving the edge in by 1 keeps
        // the whole stroke inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (!shown_.plan) {
        return;
    }
    if (drag_) {
        // The second end is where the pointer is now, which lies left of the first in a leftward
        // drag, so the two are put in order for the band.
        const auto [from, to] = std::minmax(drag_->first, drag_->second);
        painter.fillRect(
            QRectF(QPointF(from, layout.plot.top()), QPointF(to, layout.plot.bottom())),
            QColor::fromRgba(kDragBand));
    }
    painter.setPen(QColor::fromRgba(kInk));
    // The text has its own place in the layout, so a changed date needs no new layout. Without the
    // cursor it is asked for with turn -1 and no dates.
    painter.drawText(
        layout.cursorText, Qt::AlignLeft | Qt::AlignVCenter,
        look.cursor ? cursorLegendText(view_.cursor(), turnDates_) : cursorLegendText(-1, {}));
    if (look.cursor && view_.hasPlan()) {
        const int turn = view_.cursor();
        const double x = layout.x(turn);
        painter.setPen(QPen(QColor::fromRgba(kCursor), 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
        for (std::size_t row = 0; row < kVictoryConditions; ++row) {
            // A condition with no estimate at this turn gets no bar, just as its line is broken
            // there.
            if (const std::optional<int64_t> estimate = shown_.plan->estimate(row, turn)) {
                drawCursorDot(painter, QPointF(x, layout.y(static_cast<double>(*estimate))),
                              layout.markRadius);
            }
        }
    }
}

void PlanChart::keyPressEvent(QKeyEvent* event) {
    // Shift is let through because many keyboards need it for "+", and the keypad modifier because
    // keypad keys carry it. Other combinations, such as Ctrl+Left, go to the base class, as does
    // every key while there is no plan.
    if (!shown_.plan || event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int before = view_.cursor();
    const std::pair range{view_.from(), view_.to()};
    switch (event->key()) {
        case Qt::Key_Left:
            view_.moveCursorBy(-1);
            break;
        case Qt::Key_Right:
            view_.moveCursorBy(1);
            break;
        // As the table lists the dates: Page Down goes to later ones.
        case Qt::Key_PageDown:
            view_.moveCursorBy(PlanView::kPageTurns);
            break;
        case Qt::Key_PageUp:
            view_.moveCursorBy(-PlanView::kPageTurns);
            break;
        case Qt::Key_Home:
            // Home and End go to the ends of the whole plan, not of the range zoomed to.
            view_.moveCursorTo(shown_.plan->firstTurn);
            break;
        case Qt::Key_End:
            view_.moveCursorTo(kLastTurn);
            break;
        case Qt::Key_Plus:
        // "=" shares a key with "+" on many keyboards, so zooming in works there without Shift.
        case Qt::Key_Equal:
            view_.zoomIn(view_.cursor());
            break;
        case Qt::Key_Minus:
            view_.zoomOut(view_.cursor());
            break;
        case Qt::Key_0:
            view_.showAll();
            break;
        default:
            QWidget::keyPressEvent(event);
            // Leaves before accept() and viewChanged(), so an unknown key can go on to the parent
            // and changes nothing here.
            return;
    }
    event->accept();
    viewChanged(before, range);
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    const double at = event->position().x();
    if (drag_) {
        // During a drag only its second end follows the pointer while the cursor stays. The clamp
        // keeps that end on the plotted dates when the pointer leaves the chart.
        drag_->second = std::clamp(at, layout().data.left(), layout().data.right());
        update();
    } else if (shown_.plan && layout().pointerArea.contains(event->position())) {
        moveCursorTo(layout().turnAt(at));
    }
    QWidget::mouseMoveEvent(event);
}

void PlanChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (shown_.plan && event->button() == Qt::LeftButton &&
        layout().pointerArea.contains(event->position())) {
        const double at =
            std::clamp(event->position().x(), layout().data.left(), layout().data.right());
        // Both ends start at the press, so a release without movement has a width of 0 and counts
        // as a click.
        drag_ = std::pair{at, at};
        moveCursorTo(layout().turnAt(at));
    }
}

void PlanChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || event->button() != Qt::LeftButton) {
        return;
    }
    // Taking the drag out clears it in the same step, so the next paint shows no band whichever
    // way this ends. The ends keep the order of the drag: a leftward one has `from` greater than
    // `to`.
    const auto [from, to] = *std::exchange(drag_, std::nullopt);
    // A drag across at least a few pixels zooms to the dates it spans; a click only moves the
    // cursor.
    const double least = std::max(4.0, QFontMetricsF(font()).height() / 2);
    const int before = view_.cursor();
    const std::pair range{view_.from(), view_.to()};
    if (std::abs(to - from) >= least) {
        view_.zoomTo(layout().turnAt(from), layout().turnAt(to));
        // layout() is asked again after the zoom, so this is the date that lies at the drag's end
        // on the new scale.
        view_.moveCursorTo(layout().turnAt(to));
    }
    update();
    viewChanged(before, range);
}

// QWidget's own version would call mousePressEvent(); this one does not, so the second press
// starts no drag and the release after it finds nothing to do.
void PlanChart::mouseDoubleClickEvent(QMouseEvent* event) {
    const int before = view_.cursor();
    const std::pair range{view_.from(), view_.to()};
    if (event->button() == Qt::LeftButton && view_.showAll()) {
        viewChanged(before, range);
    }
}

void PlanChart::wheelEvent(QWheelEvent* event) {
    if (!shown_.plan) {
        // Lets a parent widget use the wheel while there is no plan to zoom.
        event->ignore();
        return;
    }
    // Touchpads and fine wheels send parts of a notch, which add up here across events. Three
    // turns of 50 make 150: one zoom step is taken and 30 is kept for the next event.
    wheelAngle_ += event->angleDelta().y();
    // Found once before the loop, so that several notches in one event all zoom about the date
    // that was under the pointer at the start.
    const int about = layout().turnAt(event->position().x());
    const int before = view_.cursor();
    const std::pair range{view_.from(), view_.to()};
    while (std::abs(wheelAngle_) >= kWheelNotch) {
        if (wheelAngle_ > 0) {
            view_.zoomIn(about);
            wheelAngle_ -= kWheelNotch;
        } else {
            view_.zoomOut(about);
            wheelAngle_ += kWheelNotch;
        }
    }
    event->accept();
    viewChanged(before, range);
}

}  // namespace ombrel
