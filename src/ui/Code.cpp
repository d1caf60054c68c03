#include "ui/Code.h"

#include "calendar/TurnCalendar.h"
#include "estimate/GrowthTrend.h"
#include "gamedata/GameListText.h"
#include "ui/VictoryRows.h"

namespace ombrel {

std::expected<void, GameDataError> Code::LoadGameData() {
    return LoadGameData(readGameDataFile(gameDataFile_));
}

std::expected<void, GameDataError> Code::LoadGameData(
    std::expected<GameTable, GameDataError> table) {
    if (!table) {
        games = GameTable{};
        return std::unexpected(std::move(table.error()));
    }
    games = std::move(*table);
    return {};
}

void Code::InitTurnDates() {
    TurnDates = buildTurnDates();
}

void Code::FillGameList() {
    DropDownList& list = window_.ddGame;
    // One item for each row before the first empty name, which are the games read. Their texts
    // are made when the list shows them: at start only the chosen game's is.
    list.setItems(games.gameCount(), [this](int row) { return gameListText(games.row(row)); });
    list.setSelectedIndex(list.itemCount() - 1);
}

void Code::ShowGameTargets() {
    const GameRow* game = currentGame();
    if (game == nullptr) {
        return;
    }
    for (const VictoryRow& row : kVictoryRows) {
        (window_.*row.referenceLabel).setCaption(std::string((game->*row.referenceDate)()));
    }
    window_.lblMaxScore.setCaption(maxScoreText(*game));
    window_.txtMaxScore.setText(window_.lblMaxScore.caption());

    // All six override lists move before the first finish list does: a finish list's move may
    // run its finish guard.
    for (const VictoryRow& row : kVictoryRows) {
        DropDownList& overrideList = window_.*row.overrideList;
        const std::string& referenceDate = (window_.*row.referenceLabel).caption();
        const std::vector<std::string>& dates = overrideList.items();
        for (std::size_t item = 0; item < dates.size() && item <= kLastTurn; ++item) {
            if (dates[item] == referenceDate) {
                overrideList.setSelectedIndex(static_cast<int>(item));
                break;
            }
        }
    }
    for (const VictoryRow& row : kVictoryRows) {
        (window_.*row.finishList).setSelectedIndex((window_.*row.overrideList).selectedIndex());
    }
}

void Code::CalcGrowthTrend() {
    std::array<std::string, kHistoryBoxes> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = window_.txtTurnScore[i].text();
    }
    const auto caption = growthTrendCaption(boxes);
    // Two tests: whether a result came back at all, then whether it holds a caption.
    if (caption && *caption) {
        window_.lblGrowth.setCaption(**caption);
    }
}

const GameRow* Code::currentGame() const {
    if (CurGame < 0 || CurGame >= games.gameCount()) {
        return nullptr;
    }
    return &games.row(CurGame);
}

}  // namespace ombrel
