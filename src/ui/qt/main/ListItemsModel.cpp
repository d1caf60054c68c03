/*
 * Serves a drop-down list to Qt row by row: the row count stays fixed between resets, while the
 * texts come live from the list.
 */
#include "ui/qt/main/ListItemsModel.h"

#include <string>

#include "gamedata/TextEncoding.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

ListItemsModel::ListItemsModel(const DropDownList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), shownCount_(list.itemCount()) {}

void ListItemsModel::itemsChanged() {
    beginResetModel();
    shownCount_ = list_.itemCount();
    endResetModel();
}

int ListItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCount_;
}

// The row is checked against the list's present count, not shownCount_, so a row Qt still asks for
// after the list has shrunk gives an empty value.
QVariant ListItemsModel::data(const QModelIndex& index, int role) const {
    // Qt asks for the display text, and an editable list for the edit text.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() ||
        index.row() >= list_.itemCount()) {
        return {};
    }
    const std::string shown = displayText(list_.itemText(index.row()));
    return toQString(shown);
}

}  // namespace ombrel
