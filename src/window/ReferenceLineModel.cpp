#include "ReferenceLineModel.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "Latin1Text.h"

namespace quillon {

void ReferenceLineModel::Show(const std::string& refs) {
    beginResetModel();
    refs_ = &refs;
    starts_.clear();
    // Split as SplitReferenceList splits: every comma starts an item, except
    // a comma at the very end.
    const char* const begin = refs.data();
    const char* const end = begin + refs.size();
    starts_.push_back(0);
    for (const char* p = begin; p != end;) {
        const auto* comma = static_cast<const char*>(std::memchr(p, ',', end - p));
        if (comma == nullptr || comma + 1 == end) break;
        if (starts_.size() == static_cast<std::size_t>(std::numeric_limits<int>::max())) break;
        p = comma + 1;
        starts_.push_back(static_cast<std::size_t>(p - begin));
    }
    endResetModel();
}

void ReferenceLineModel::Clear() {
    beginResetModel();
    refs_ = nullptr;
    starts_.clear();
    starts_.shrink_to_fit();
    endResetModel();
}

int ReferenceLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(starts_.size());
}

QVariant ReferenceLineModel::data(const QModelIndex& index, int role) const {
    if (refs_ == nullptr || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= starts_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const std::size_t start = starts_[static_cast<std::size_t>(index.row())];
    const std::size_t comma = refs_->find(',', start);
    const std::size_t length = (comma == std::string::npos ? refs_->size() : comma) - start;
    return Latin1(std::string_view(*refs_).substr(start, length));
}

}  // namespace quillon
