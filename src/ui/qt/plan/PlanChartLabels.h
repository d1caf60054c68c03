#pragma once
// The plan chart's labels of the best finishes, placed where each covers no line, mark, ring,
// text or other label: beside its mark where the plot has room, else in a row of the band above
// the plot, with a leader line down to the mark. A step of the chart's layout.

#include <QFontMetricsF>
#include <QRectF>

#include "ui/qt/plan/PlanChartLayout.h"

namespace ombrel {

// Places the labels of `layout.bestLabels` (their texts and marks set) inside `layout.data` or
// in rows of `band`, given the lines, marks and texts already in `layout`. Returns the rows of
// the band the labels need; when that is more than `band` holds, those beyond it overlap.
int placeBestLabels(PlanChartLayout& layout, const QFontMetricsF& metrics, double line, double gap,
                    const QRectF& band);

}  // namespace ombrel
