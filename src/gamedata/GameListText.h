#pragma once
// How a game of the table is written in the window: its game list item and its maximum score.

#include <string>

#include "gamedata/GameTable.h"

namespace ombrel {

// "VRAL07 (Second, First, Third, Fourth)": the name, then the second descriptive text before
// the first, the third and the fourth. In UTF-8, each text decoded on its own (TextEncoding.h):
// the texts of one record need not share an encoding.
std::string gameListText(const GameRow& row);

// The maximum score as a plain decimal integer ("9500", "-5").
std::string maxScoreText(const GameRow& row);

}  // namespace ombrel
