/*
 * Finds a place for the text that belongs to each best mark, so that inside the plot it covers no
 * line, mark, ring, cut or other text. placeBestLabels first tries spots around the mark and asks
 * Obstacles about each; labels that fit at none of them go into rows in a band, where they only
 * have to avoid one another. Obstacles reads the same layout that placeBestLabels writes, so a
 * label placed early blocks the later ones. The series, marks and texts must therefore stand in
 * the layout before the call.
 */
#include "ui/qt/plan/PlanChartLabels.h"

#include <algorithm>
#include <cmath>

namespace ombrel {

namespace {

// True when the segment from `a` to `b` meets `rect`.
bool segmentMeets(const QRectF& rect, QPointF a, QPointF b) {
    // Liang and Barsky's clipping: the part of the segment inside the rectangle, if any.
    double enter = 0.0;
    double leave = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // One entry each for the left, right, top and bottom edge. With a rectangle from 0 to 10 both
    // ways and a segment from (-5, 5) to (5, 5), the left edge gives t = -5 / -10 = 0.5 and the
    // right 15 / 10 = 1.5, so the part from 0.5 to 1 lies inside.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                        rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is wholly outside or the edge sets no limit,
        // and dividing by zero is avoided.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// What a label must keep clear of, with the room a line's pen takes.
class Obstacles {
  public:
    Obstacles(const PlanChartLayout& layout, double penRoom) : layout_(layout), pen_(penRoom) {}

    bool clear(const QRectF& place) const {
        // Widening the place rather than each line lets the tests below treat lines as having no
        // thickness.
        const QRectF wide = place.adjusted(-pen_, -pen_, pen_, pen_);
        for (const PlanChartLayout::Series& series : layout_.series) {
            for (const std::vector<QPointF>& run : series.runs) {
                if (runMeets(run, wide)) {
                    return false;
                }
            }
            // Round marks are tested as the squares around them, so a label near a corner may be
            // refused although the circle itself is clear.
            const auto meets = [&](QPointF at, double radius) {
                return wide.intersects(
                    QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
            };
            if (std::ranges::any_of(series.marks,
                                    [&](QPointF at) { return meets(at, layout_.markRadius); }) ||
                (series.ring && meets(*series.ring, layout_.ringRadius)) ||
                std::ranges::any_of(series.cuts,
                                    [&](QPointF at) { return meets(at, layout_.ringRadius); })) {
                return false;
            }
        }
        // The marks of all best labels count, even of those not placed yet; a label's text counts
        // only once its place is set.
        for (const PlanChartLayout::BestLabel& label : layout_.bestLabels) {
            const double radius = layout_.bestRadius;
            if (QRectF(label.mark.x() - radius, label.mark.y() - radius, 2 * radius, 2 * radius)
                    .intersects(wide) ||
                (!label.place.isEmpty() && label.place.intersects(wide))) {
                return false;
            }
        }
        return std::ranges::none_of(
            layout_.texts, [&](const PlanChartText& text) { return text.place.intersects(wide); });
    }

  private:
    // The segments of a line whose turns lie under `rect`: the points go left to right.
    static bool runMeets(const std::vector<QPointF>& run, const QRectF& rect) {
        if (run.size() == 1) {
            return rect.contains(run.front());
        }
        const auto byX = [](QPointF point) { return point.x(); };
        auto first = std::ranges::lower_bound(run, rect.left(), {}, byX);
        // Step back one point, since the segment that crosses the left edge starts before it. With
        // points at x = 0, 10, 20 and a rectangle from 12 to 18, the search finds 20, but the
        // segment to test starts at 10.
        if (first != run.begin()) {
            --first;
        }
        for (auto at = first; at != run.end() && std::next(at) != run.end(); ++at) {
            if (at->x() > rect.right()) {
                break;
            }
            if (segmentMeets(rect, *at, *std::next(at))) {
                return true;
            }
        }
        return false;
    }

    // A reference, not a copy: places set during the search must be seen by the next call of
    // clear().
    const PlanChartLayout& layout_;
    double pen_;
};

}  // namespace

// Returns how many rows of the band were used, 0 if every label fitted in the plot. The labels'
// places must be empty on entry, or an old place would block the search. Earlier entries in
// bestLabels get the first choice of spots.
int placeBestLabels(PlanChartLayout& layout, const QFontMetricsF& metrics, double line, double gap,
                    const QRectF& band) {
    const Obstacles obstacles(layout, 1.5);
    const double away = gap + layout.bestRadius;
    std::vector<std::size_t> unplaced;
    for (std::size_t i = 0; i < layout.bestLabels.size(); ++i) {
        PlanChartLayout::BestLabel& label = layout.bestLabels[i];
        // Each entry in rows adds a width of `line` to the text: text 80 wide with two entries and
        // a line of 14 gives 108 by 14.
        const QSizeF size(
            metrics.horizontalAdvance(label.text) + line * static_cast<double>(label.rows.size()),
            line);
        const double w = size.width();
        const double h = size.height();
        const QPointF m = label.mark;
        std::optional<QRectF> found;
        // Right of the mark first, as a reader's eye goes, then left, above, below and the
        // corners, each step a line further away.
        for (int step = 0; step < 6 && !found; ++step) {
            // With a gap of 4, a radius of 5 and a line of 14, the distances tried are 9, 23, 37,
            // 51, 65 and 79.
            const double d = away + step * line;
            const QPointF corners[] = {
                {m.x() + d, m.y() - h / 2},     {m.x() - d - w, m.y() - h / 2},
                {m.x() - w / 2, m.y() - d - h}, {m.x() - w / 2, m.y() + d},
                {m.x() + d, m.y() - d - h},     {m.x() + d, m.y() + d},
                {m.x() - d - w, m.y() - d - h}, {m.x() - d - w, m.y() + d},
            };
            for (const QPointF& corner : corners) {
                const QRectF place(corner, size);
                if (layout.data.contains(place) && obstacles.clear(place)) {
                    found = place;
                    label.leader = step > 0;
                    break;
                }
            }
        }
        if (found) {
            label.place = *found;
        } else {
            unplaced.push_back(i);
        }
    }

    // The rest in the band above the plot, left to right by their marks, each as near above its
    // mark as the row allows: where it would cover one already in the row, beside that one,
    // else in the next row.
    std::ranges::sort(unplaced, {}, [&](std::size_t i) { return layout.bestLabels[i].mark.x(); });
    int rows = 0;
    std::vector<std::vector<QRectF>> taken;
    for (const std::size_t i : unplaced) {
        PlanChartLayout::BestLabel& label = layout.bestLabels[i];
        const QSizeF size(
            metrics.horizontalAdvance(label.text) + line * static_cast<double>(label.rows.size()),
            line);
        const double lowest = band.left();
        // Keeps the upper bound from falling below the lower, which std::clamp requires; a label
        // wider than the band starts at its left end.
        const double highest = std::max(lowest, band.right() - size.width());
        const double ideal = std::clamp(label.mark.x() - size.width() / 2, lowest, highest);
        // This ends because a new row is empty, so the ideal position is free there at the latest.
        for (std::size_t row = 0;; ++row) {
            if (row == taken.size()) {
                taken.emplace_back();
            }
            const double top = band.top() + static_cast<double>(row) * line;
            const auto free = [&](double left) {
                const QRectF place(QPointF(left, top), size);
                return std::ranges::none_of(taken[row], [&](const QRectF& other) {
                    // Only half the gap is demanded here, so a candidate set a full gap away isn't
                    // refused over rounding.
                    return other.adjusted(-gap / 2, 0, gap / 2, 0).intersects(place);
                });
            };
            std::vector<double> lefts{ideal};
            for (const QRectF& other : taken[row]) {
                lefts.push_back(std::clamp(other.right() + gap, lowest, highest));
                lefts.push_back(std::clamp(other.left() - gap - size.width(), lowest, highest));
            }
            // The nearest candidate comes first, but clamping may have pushed one back over a
            // neighbour, so each is still tested. In a band from 0 to 400 with a gap of 8, a label
            // 100 wide with its mark at 180 would ideally start at 130; if 100 to 200 is taken,
            // the others are 208 and 0, and 208 wins.
            std::ranges::sort(lefts, {}, [&](double left) { return std::abs(left - ideal); });
            const auto left = std::ranges::find_if(lefts, free);
            if (left != lefts.end()) {
                label.place = QRectF(QPointF(*left, top), size);
                label.leader = true;
                taken[row].push_back(label.place);
                rows = std::max(rows, static_cast<int>(row) + 1);
                break;
            }
        }
    }
    return rows;
}

}  // namespace ombrel
