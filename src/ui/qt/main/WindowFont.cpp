#include "ui/qt/main/WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <map>
#include <utility>

#include "ui/Layout.h"
#include "ui/qt/shared/QtText.h"
#include "ui/qt/shared/TextFitting.h"
#include "ui/qt/shared/WidestText.h"

namespace ombrel {

namespace {

QFont designSizedFont(const QString& family) {
    QFont font(family);
    font.setPointSizeF(windowSpec().fontPointSize);
    return font;
}

}  // namespace

QString resolvedFamily(const QFont& font) {
    return QFontInfo(font).family();
}

QFont windowFont() {
    // Asking for a missing family silently gives fontconfig's choice, so ask the font database
    // whether the system really has the design's family (cheaper than resolving a font). Without
    // it, the fallback is asked for, and where that is missing too, what the system gives for it.
    const QString design = toQString(windowSpec().fontFamily);
    return designSizedFont(
        QFontDatabase::hasFamily(design) ? design : QString::fromLatin1(kFallbackFontFamily));
}

}  // namespace ombrel

namespace ombrel {

namespace {

// The text of `texts` that is widest in `font`. Lists of many items share their QStringList,
// so the widest is found once per list and weight.
class WidestTexts {
  public:
    const QString& of(const QStringList& texts, const QFont& font) {
        if (texts.size() == 1) {
            return texts.front();
        }
        const std::pair key{texts.constData(), font.bold()};
        if (const auto found = widest_.find(key); found != widest_.end()) {
            return found->second;
        }
        return widest_.emplace(key, widestText(texts, font).text).first->second;
    }

  private:
    std::map<std::pair<const QString*, bool>, QString> widest_;
};

}  // namespace

double largestFittingPointSize(const QWidget& window, const std::vector<TextsToFit>& texts) {
    const double smallest = TextFitting::kMinimumPixelSize * 72.0 / window.logicalDpiY();
    const auto allFit = [&](double size) {
        WidestTexts widest;
        return std::ranges::all_of(texts, [&](const TextsToFit& entry) {
            if (entry.texts.isEmpty()) {
                return true;
            }
            QFont font = entry.widget->font();
            font.setPointSizeF(size);
            return fitsWhole(*entry.widget, widest.of(entry.texts, font), font);
        });
    };
    double size = window.font().pointSizeF();
    while (!allFit(size) && size - TextFitting::kPointStep >= smallest) {
        size -= TextFitting::kPointStep;
    }
    return size;
}

void applyPointSize(QWidget& window, double pointSize) {
    QFont font = window.font();
    font.setPointSizeF(pointSize);
    window.setFont(font);
    // Widgets that carry a font of their own (the bold captions) keep its family and weight.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isWindow() && widget->font().pointSizeF() != pointSize) {
            QFont own = widget->font();
            own.setPointSizeF(pointSize);
            widget->setFont(own);
        }
    }
}

}  // namespace ombrel
