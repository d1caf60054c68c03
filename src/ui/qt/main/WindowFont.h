#pragma once
// The font the window is drawn in: the design's "MS Sans Serif" 8.25 pt where the system has
// it, else Liberation Sans at the same size, whose widths fit the design's fixed label widths
// (the fontconfig default, DejaVu Sans, is too wide for several captions).
//
// Where even that does not fit (Liberation Sans missing, or a large logical DPI with scaling
// off, which draws 8.25 pt in more pixels than the fixed boxes have), the start-up check picks
// the largest smaller size at which every caption and every date fits its box.
//
// It only chooses and reports; the window applies the font to its widgets.

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace ombrel {

// Installed by the fonts-liberation2 package.
inline constexpr const char* kFallbackFontFamily = "Liberation Sans";

// The window's regular font. Needs a QGuiApplication.
QFont windowFont();

// The family that `font` resolves to on this system (it may differ from the one asked for).
QString resolvedFamily(const QFont& font);

// Texts the window must show whole in one of its widgets: a caption, or the items of a list.
struct TextsToFit {
    QWidget* widget;
    QStringList texts;  // lists that share their items share one QStringList, measured once
};

// The largest point size, the window font's own or less in quarter points, at which every text
// fits whole in its widget, in the widget's own family and weight.
double largestFittingPointSize(const QWidget& window, const std::vector<TextsToFit>& texts);

// Gives the window, and every widget in it, the point size `pointSize`.
void applyPointSize(QWidget& window, double pointSize);

}  // namespace ombrel
