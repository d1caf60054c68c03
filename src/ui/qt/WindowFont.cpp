#include "ui/qt/WindowFont.h"

#include <QFontInfo>

#include "ui/Layout.h"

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
    // Asking for a missing family silently gives fontconfig's choice, so check what each
    // candidate really resolves to.
    const std::string_view designFamily = windowSpec().fontFamily;
    const QString candidates[] = {
        QString::fromUtf8(designFamily.data(), static_cast<qsizetype>(designFamily.size())),
        QString::fromLatin1(kFallbackFontFamily),
    };
    for (const QString& family : candidates) {
        const QFont font = designSizedFont(family);
        if (resolvedFamily(font).compare(family, Qt::CaseInsensitive) == 0) {
            return font;
        }
    }
    return designSizedFont(candidates[1]);
}

}  // namespace ombrel
