#include "gamedata/GameListText.h"

#include "gamedata/TextEncoding.h"

namespace ombrel {

std::string gameListText(const GameRow& row) {
    static constexpr std::string_view kOpen = " (";
    static constexpr std::string_view kSeparator = ", ";
    static constexpr std::string_view kClose = ")";
    const std::string_view parts[] = {row.GameName(),  kOpen,      row.GameText5(), kSeparator,
                                      row.GameText4(), kSeparator, row.GameText6(), kSeparator,
                                      row.GameText7(), kClose};
    std::size_t length = 0;
    for (std::string_view part : parts) {
        length += part.size();
    }
    std::string text;
    text.reserve(length);
    for (std::string_view part : parts) {
        text += part;
    }
    // The parts are joined by ASCII, which no UTF-8 sequence spans: when the whole is valid
    // UTF-8, so is every part, and the whole is its own display form.
    if (isValidUtf8(text)) {
        return text;
    }
    text.clear();
    for (std::string_view part : parts) {
        appendDisplayText(text, part);
    }
    return text;
}

std::string maxScoreText(const GameRow& row) {
    return std::to_string(row.GameMaxScore());
}

}  // namespace ombrel
