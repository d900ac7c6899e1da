#include "ReferenceLineModel.h"

#include "window/app/Latin1Text.h"

namespace quillon {

void ReferenceLineModel::Show(const std::string& refs) {
    beginResetModel();
    lines_.Show(refs);
    endResetModel();
}

void ReferenceLineModel::Clear() {
    beginResetModel();
    lines_.Clear();
    endResetModel();
}

int ReferenceLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.Count());
}

QVariant ReferenceLineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= lines_.Count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return Latin1(lines_.Text(static_cast<std::size_t>(index.row())));
}

}  // namespace quillon
