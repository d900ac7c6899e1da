#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <vector>

namespace quillon {

// The items of ReferenceCombo, one per line number of a reference list
// ("10,20,150"), read from the list's text where it is: a keyword used on
// millions of lines is shown without millions of strings. The items are
// SplitReferenceList's.
class ReferenceLineModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    // Shows the items of refs, which must stay unchanged until the next Show
    // or Clear.
    void Show(const std::string& refs);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const std::string* refs_ = nullptr;
    // Where each item starts; it ends at the next comma or at the end.
    std::vector<std::size_t> starts_;
};

}  // namespace quillon
