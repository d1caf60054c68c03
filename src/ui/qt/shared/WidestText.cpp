#include "ui/qt/shared/WidestText.h"

#include <QFontMetricsF>

#include "ui/qt/shared/QtText.h"

namespace ombrel {

namespace {

template <typename Texts, typename ToQString>
WidestText widestOf(const Texts& texts, const QFont& font, ToQString toText) {
    const QFontMetricsF metrics(font);
    WidestText widest{{}, -1.0};
    for (const auto& each : texts) {
        const QString text = toText(each);
        if (const double width = metrics.horizontalAdvance(text); width > widest.width) {
            widest = {text, width};
        }
    }
    return widest.width < 0 ? WidestText{} : widest;
}

}  // namespace

WidestText widestText(const QStringList& texts, const QFont& font) {
    return widestOf(texts, font, [](const QString& text) { return text; });
}

WidestText widestText(std::span<const std::string> texts, const QFont& font) {
    return widestOf(texts, font, [](const std::string& text) { return toQString(text); });
}

}  // namespace ombrel
