#pragma once
// The font the window is drawn in: the design's "MS Sans Serif" 8.25 pt where the system has
// it, else Liberation Sans at the same size, whose widths fit the design's fixed label widths
// (the fontconfig default, DejaVu Sans, is too wide for several captions).
//
// It only chooses and reports; the window applies the font to its widgets.

#include <QFont>
#include <QString>

namespace ombrel {

// Installed by the fonts-liberation2 package.
inline constexpr const char* kFallbackFontFamily = "Liberation Sans";

// The window's regular font. Needs a QGuiApplication.
QFont windowFont();

// The family that `font` resolves to on this system (it may differ from the one asked for).
QString resolvedFamily(const QFont& font);

}  // namespace ombrel
