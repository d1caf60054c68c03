#include "ui/qt/shared/WidestText.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "ui/qt/shared/QtText.h"

namespace ombrel {

namespace {

// Shaping a text costs about 2,000 instructions a character, so measuring all 541 dates took a
// tenth of the window's start. A text of Latin letters, digits and signs is as wide as its
// characters alone plus what the font's kerning adds to each neighbouring pair, so a long list of
// such texts is first ranked by that sum, from each character and each pair that occurs measured
// once, and only its front runners are shaped whole. A list outside that alphabet, or a font
// whose front runners disagree with the ranking, is measured text by text.
constexpr qsizetype kRankedFrom = 24;  // shorter lists are measured text by text
constexpr std::size_t kShapedFrontRunners = 4;

constexpr char16_t kFirstRanked = 0x20;
constexpr char16_t kLastRanked = 0x7e;
constexpr std::size_t kRankedCount = kLastRanked - kFirstRanked + 1;

bool rankable(const QString& text) {
    return std::ranges::all_of(
        text, [](QChar c) { return c.unicode() >= kFirstRanked && c.unicode() <= kLastRanked; });
}

std::size_t rankedIndex(QChar c) {
    return std::size_t{c.unicode()} - kFirstRanked;
}

// Measures each character and each pair once. The texts must be rankable.
class PairRanking {
  public:
    PairRanking(const QStringList& texts, const QFontMetricsF& metrics) : metrics_(metrics) {
        slots_.fill(kNoSlot);
        std::size_t count = 0;
        for (const QString& text : texts) {
            for (const QChar c : text) {
                if (std::uint8_t& slot = slots_[rankedIndex(c)]; slot == kNoSlot) {
                    slot = static_cast<std::uint8_t>(count++);
                }
            }
        }
        singles_.assign(count, kUnmeasured);
        kernings_.assign(count * count, kUnmeasured);
    }

    double widthOf(const QString& text) {
        double width = 0.0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            width += single(text[i]);
            if (i + 1 < text.size()) {
                width += kerning(text[i], text[i + 1]);
            }
        }
        return width;
    }

  private:
    static constexpr std::uint8_t kNoSlot = 0xff;  // more than the 95 characters ranked
    static constexpr double kUnmeasured = -1.0e9;

    std::size_t slot(QChar c) const { return slots_[rankedIndex(c)]; }

    double single(QChar c) {
        double& advance = singles_[slot(c)];
        if (advance == kUnmeasured) {
            advance = metrics_.horizontalAdvance(QString(c));
        }
        return advance;
    }

    double kerning(QChar first, QChar second) {
        double& kerning = kernings_[slot(first) * singles_.size() + slot(second)];
        if (kerning == kUnmeasured) {
            const QChar both[] = {first, second};
            kerning = metrics_.horizontalAdvance(QString(both, 2)) - single(first) - single(second);
        }
        return kerning;
    }

    const QFontMetricsF& metrics_;
    std::array<std::uint8_t, kRankedCount> slots_{};
    std::vector<double> singles_;
    std::vector<double> kernings_;
};

WidestText widestByShaping(const QStringList& texts, const QFontMetricsF& metrics) {
    WidestText widest{{}, -1.0};
    for (const QString& text : texts) {
        if (const double width = metrics.horizontalAdvance(text); width > widest.width) {
            widest = {text, width};
        }
    }
    return widest.width < 0 ? WidestText{} : widest;
}

// The same text as widestByShaping's (the first of the widest), or nothing when the ranking
// cannot be trusted for these texts in this font.
std::optional<WidestText> widestByRanking(const QStringList& texts, const QFontMetricsF& metrics) {
    if (texts.size() < kRankedFrom || !std::ranges::all_of(texts, rankable)) {
        return std::nullopt;
    }
    PairRanking ranking(texts, metrics);
    std::vector<double> ranked(static_cast<std::size_t>(texts.size()));
    std::ranges::transform(texts, ranked.begin(),
                           [&](const QString& text) { return ranking.widthOf(text); });
    std::vector<std::size_t> order(ranked.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Widest first; among equals, the list's order, as widestByShaping keeps the first.
    const std::size_t shaped = std::min(order.size(), kShapedFrontRunners);
    std::ranges::partial_sort(order, order.begin() + static_cast<std::ptrdiff_t>(shaped),
                              [&](std::size_t a, std::size_t b) {
                                  return ranked[a] > ranked[b] || (ranked[a] == ranked[b] && a < b);
                              });
    for (std::size_t i = 0; i < shaped; ++i) {
        const std::size_t index = order[i];
        // Advances are whole 64ths of a pixel, which doubles add up exactly.
        if (metrics.horizontalAdvance(texts[static_cast<qsizetype>(index)]) != ranked[index]) {
            return std::nullopt;
        }
    }
    const std::size_t first = order.front();
    return WidestText{texts[static_cast<qsizetype>(first)], ranked[first]};
}

}  // namespace

WidestText widestText(const QStringList& texts, const QFont& font) {
    const QFontMetricsF metrics(font);
    if (const std::optional<WidestText> ranked = widestByRanking(texts, metrics)) {
        return *ranked;
    }
    return widestByShaping(texts, metrics);
}

WidestText widestText(std::span<const std::string> texts, const QFont& font) {
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        converted.append(toQString(text));
    }
    return widestText(converted, font);
}

WidestText widestTextShapingEach(const QStringList& texts, const QFont& font) {
    return widestByShaping(texts, QFontMetricsF(font));
}

}  // namespace ombrel
