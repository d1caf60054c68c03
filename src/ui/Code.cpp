/*
 * Carries data from the game file and the calendar into the window's controls. The game table has
 * to be read before the list is filled from it; the list's new selection then runs its click
 * handler. The chosen row is looked up through currentGame(), which turns an index outside the
 * table into null.
 */
#include "ui/Code.h"

#include "calendar/TurnCalendar.h"
#include "estimate/GrowthTrend.h"
#include "gamedata/GameListText.h"
#include "ui/VictoryRows.h"

namespace ombrel {

std::expected<void, GameDataError> Code::LoadGameData() {
    auto table = readGameDataFile(gameDataFile_);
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
    list.clear();
    for (int row = 0; row < games.rowCount(); ++row) {
        // Stops at the first nameless row rather than skipping it, so that an item's index in the
        // list is also its row in the table.
        if (games.row(row).GameName().empty()) {
            break;
        }
        list.append(gameListText(games.row(row)));
    }
    // With no items this sets -1, which clear() has already set, so no handler runs.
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
        // A date that no item matches leaves this list's selection as it was, and the finish list
        // then copies that.
        for (int item = 0; item < overrideList.itemCount() && item <= kLastTurn; ++item) {
            if (overrideList.itemText(item) == referenceDate) {
                overrideList.setSelectedIndex(item);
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
