// The widest of many texts, found from their characters and pairs, is the text that shaping each
// of them finds, and as wide: for the 541 dates in the fonts at hand, at the sizes and weights
// the window and the plan use, and for texts that kerning narrows.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

#include "calendar/TurnCalendar.h"
#include "ui/qt/shared/QtText.h"
#include "ui/qt/shared/WidestText.h"

namespace ombrel::testing {
namespace {

QStringList turnDates() {
    QStringList dates;
    for (const std::string& date : buildTurnDates()) {
        dates.append(toQString(date));
    }
    return dates;
}

void expectSameAsShapingEach(const QStringList& texts, const QFont& font) {
    const WidestText ranked = widestText(texts, font);
    const WidestText shaped = widestTextShapingEach(texts, font);
    EXPECT_EQ(ranked.text.toStdString(), shaped.text.toStdString())
        << font.toString().toStdString();
    EXPECT_EQ(ranked.width, shaped.width) << font.toString().toStdString();
}

TEST(WidestTextTest, TheDatesInEveryFontSizeAndWeight) {
    const QStringList dates = turnDates();
    int families = 0;
    for (const char* family : {"Liberation Sans", "DejaVu Sans", "DejaVu Serif", "Liberation Serif",
                               "DejaVu Sans Mono"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            continue;
        }
        ++families;
        for (const double points : {6.0, 7.5, 8.0, 8.25, 9.0, 10.0, 12.0, 15.5}) {
            for (const bool bold : {false, true}) {
                QFont font(QString::fromLatin1(family));
                font.setPointSizeF(points);
                font.setBold(bold);
                expectSameAsShapingEach(dates, font);
            }
        }
    }
    EXPECT_GT(families, 0) << "no font to measure in";
}

TEST(WidestTextTest, KernedPairsAndTextsOutsideTheRankedAlphabet) {
    // Pairs that kerning draws together, so the widest by characters alone is not the widest.
    QStringList kerned;
    for (const char* text :
         {"AVAVAVAV", "WAWAWAWA", "ToToToTo", "LTLTLTLT", "TyTyTyTy", "MMMMMMM", "HHHHHHHH",
          "AVWAToLT", "VAVAVAVA", "YoYoYoYo", "P.P.P.P.", "F,F,F,F,"}) {
        kerned.append(QString::fromLatin1(text));
        kerned.append(QString::fromLatin1(text).toLower());
    }
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(11.0);
    expectSameAsShapingEach(kerned, font);
    font.setKerning(false);
    expectSameAsShapingEach(kerned, font);

    // Outside it, every text is shaped: the result is the same whatever the list holds.
    QStringList accented = kerned;
    accented.append(QStringLiteral("\u00c9t\u00e9 \u00e0 Z\u00fcrich"));
    accented.append(QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064a\u0629"));
    expectSameAsShapingEach(accented, font);
    EXPECT_EQ(widestText(QStringList{}, font).text, QString());
}

}  // namespace
}  // namespace ombrel::testing
