#include "gamedata/GameListText.h"

namespace ombrel {

std::string gameListText(const GameRow& row) {
    return row.GameName + " (" + row.GameText5 + ", " + row.GameText4 + ", " + row.GameText6 +
           ", " + row.GameText7 + ")";
}

std::string maxScoreText(const GameRow& row) {
    return std::to_string(row.GameMaxScore);
}

}  // namespace ombrel
