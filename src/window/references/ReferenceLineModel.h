#pragma once

#include <QAbstractListModel>

#include <string>

#include "keywords/ReferenceLines.h"

namespace quillon {

// The items of ReferenceCombo: the ReferenceLines of the chosen keyword.
class ReferenceLineModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    // Shows the items of refs, which must stay unchanged until the next Show
    // or Clear.
    void Show(const std::string& refs);
    void Clear();
    const ReferenceLines& Lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    ReferenceLines lines_;
};

}  // namespace quillon
