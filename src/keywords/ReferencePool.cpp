#include "ReferencePool.h"

#include <algorithm>

namespace quillon {

ReferencePool::ReferencePool(const ReferencePool& other) {
    *this = other;
}

ReferencePool& ReferencePool::operator=(const ReferencePool& other) {
    if (this == &other) return *this;
    for (std::size_t tokenId = 0; tokenId < lists_.size(); ++tokenId) {
        const List& from = other.lists_[tokenId];
        List& to = lists_[tokenId];
        to = List{};
        for (std::size_t k = 0; k < from.pieces.size(); ++k) {
            const std::string_view text = PieceText(from, k);
            const std::size_t size = from.pieces[k].size;
            to.pieces.push_back({std::unique_ptr<char[]>(new char[size]), size, text.size()});
            std::memcpy(to.pieces.back().bytes.get(), text.data(), text.size());
        }
        if (!to.pieces.empty()) {
            Piece& last = to.pieces.back();
            to.at = last.bytes.get() + last.used;
            to.end = last.bytes.get() + last.size;
        }
    }
    return *this;
}

void ReferencePool::Grow(List& list) {
    std::size_t size = FirstPiece;
    if (!list.pieces.empty()) {
        Piece& last = list.pieces.back();
        last.used = static_cast<std::size_t>(list.at - last.bytes.get());
        size = std::min(last.size * 2, MaxPiece);
    }
    // Not zeroed: a piece's pages are touched only as its text reaches them.
    list.pieces.push_back({std::unique_ptr<char[]>(new char[size]), size, 0});
    list.at = list.pieces.back().bytes.get();
    list.end = list.at + size;
}

std::string_view ReferencePool::PieceText(const List& list, std::size_t k) {
    const Piece& piece = list.pieces[k];
    const std::size_t used = k + 1 == list.pieces.size()
                                 ? static_cast<std::size_t>(list.at - piece.bytes.get())
                                 : piece.used;
    return {piece.bytes.get(), used};
}

void ReferencePool::MoveInto(std::size_t tokenId, std::string& to) {
    List& list = lists_[tokenId];
    if (list.pieces.empty()) return;
    std::size_t size = to.size();
    for (std::size_t k = 0; k < list.pieces.size(); ++k) size += PieceText(list, k).size();
    to.reserve(size);
    for (std::size_t k = 0; k < list.pieces.size(); ++k) {
        to.append(PieceText(list, k));
        // Its text is copied; the last piece is still read for the size of its text.
        if (k + 1 < list.pieces.size()) list.pieces[k].bytes.reset();
    }
    list = List{};
}

void ReferencePool::Clear() {
    for (List& list : lists_) list = List{};
}

}  // namespace quillon
