#pragma once
// The items of one drop-down list of the window model, as a Qt item model for its QComboBox.
//
// It keeps no copy: each text is read from the list and decoded for display when Qt asks for
// it, so a list of 32,000 games costs nothing until it is shown. The window calls
// itemsChanged() when the list's items change; until then Qt sees the count it was last told.

#include <QAbstractListModel>

#include "ui/Controls.h"

namespace ombrel {

class ListItemsModel : public QAbstractListModel {
  public:
    // `list` must outlive the model.
    ListItemsModel(const DropDownList& list, QObject* parent);

    // Tells the views that the list's items were replaced.
    void itemsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const DropDownList& list_;
    int shownCount_;
};

}  // namespace ombrel
