#include "gamedata/GameTable.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace ombrel {

void GameTable::reset() {
    rows_.assign(kInitialRows, GameRow{});
}

void GameTable::storeRecord(int recordIndex, GameRow row) {
    if (!canStoreRecord(recordIndex)) {
        throw std::out_of_range("record " + std::to_string(recordIndex) + " has no row");
    }
    rows_[static_cast<std::size_t>(recordIndex)] = std::move(row);
    const int recordsRead = recordIndex + 1;
    if (recordsRead > rowCount() - 1) {
        rows_.resize(static_cast<std::size_t>(recordsRead + kRowsAddedPastRecords));
    }
}

bool GameTable::canStoreRecord(int recordIndex) const {
    if (recordIndex < 0 || recordIndex >= rowCount()) {
        return false;
    }
    const int recordsRead = recordIndex + 1;
    const bool grows = recordsRead > rowCount() - 1;
    const int lastRowIndex = grows ? recordsRead + kRowsAddedPastRecords - 1 : rowCount() - 1;
    return lastRowIndex <= std::numeric_limits<int16_t>::max();
}

int GameTable::gameCount() const {
    int count = 0;
    while (count < rowCount() && !rows_[static_cast<std::size_t>(count)].GameName.empty()) {
        ++count;
    }
    return count;
}

}  // namespace ombrel
