#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The line lists of the 256 keywords while a program is read: each list's
// text ("10,20,150") in pieces that never move, each twice the size of the
// one before up to MaxPiece. A list of hundreds of thousands of lines is
// then neither copied as it grows nor held, for a moment, twice over.
class ReferencePool {
  public:
    // The longest text Append takes; it reads this many bytes at text.
    static constexpr std::size_t MaxText = 16;

    ReferencePool() = default;
    // A copy holds the same text in pieces of its own.
    ReferencePool(const ReferencePool& other);
    ReferencePool& operator=(const ReferencePool& other);
    ~ReferencePool() = default;

    // Adds the length (at most MaxText) bytes at text to the list of tokenId.
    void Append(std::size_t tokenId, const char* text, std::size_t length) {
        List& list = lists_[tokenId];
        if (static_cast<std::size_t>(list.end - list.at) < MaxText) Grow(list);
        // A fixed-size copy is one move of the processor; the bytes past
        // length are written over by the next text.
        std::memcpy(list.at, text, MaxText);
        list.at += length;
    }
    bool Empty(std::size_t tokenId) const { return lists_[tokenId].at == nullptr; }
    // Hands each piece of the list of tokenId to write, in order.
    template <typename Write>
    void ForEachPiece(std::size_t tokenId, Write&& write) const {
        const List& list = lists_[tokenId];
        for (std::size_t k = 0; k < list.pieces.size(); ++k) write(PieceText(list, k));
    }
    // Adds the list of tokenId to the end of to and empties it, each piece
    // given back once it is copied.
    void MoveInto(std::size_t tokenId, std::string& to);
    void Clear();

  private:
    static constexpr std::size_t FirstPiece = 256;
    static constexpr std::size_t MaxPiece = 1 << 20;

    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size;  // what it can hold
        std::size_t used;  // what it holds, once it is not the last
    };
    struct List {
        std::vector<Piece> pieces;
        char* at = nullptr;  // where the next text goes, in the last piece
        char* end = nullptr;
    };

    static void Grow(List& list);
    static std::string_view PieceText(const List& list, std::size_t k);

    std::array<List, 256> lists_;
};

}  // namespace quillon
