#pragma once
// The widest of a list of texts in a font, and its width: what the window's font choice, the
// plan chart's date axis and the plan table's date column each need of the 541 dates, measured
// the one way.

#include <QFont>
#include <QString>
#include <QStringList>
#include <span>
#include <string>

namespace ombrel {

struct WidestText {
    QString text;        // "" for no texts
    double width = 0.0;  // its advance in the font
};

// The first of the widest texts. A long list of plain texts is ranked from its characters and
// their pairs, and only the front runners are shaped whole (see WidestText.cpp).
WidestText widestText(const QStringList& texts, const QFont& font);
WidestText widestText(std::span<const std::string> texts, const QFont& font);

// The same found by shaping every text, what widestText must agree with.
WidestText widestTextShapingEach(const QStringList& texts, const QFont& font);

}  // namespace ombrel
