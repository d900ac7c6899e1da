#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ReferencePool.h"

namespace quillon {

// One keyword: its name as listed and the lines it is used on.
struct TToken {
    std::string name;
    // The reference list: line numbers joined by ",", "10,20,150"; the lines
    // recorded since the last JoinReferences wait in the model's pool.
    std::string ref;
};

// The two keyword tables. MSX-BASIC stores a keyword as one byte from 0x81
// and a function as 0xFF and a second byte from 0x80; the entry's index in
// its table is that byte minus 0x80.
enum class TokenTable {
    Keyword = 1,   // KeywordTokens
    Function = 2,  // FunctionTokens
};

// The keyword tables and the cross-reference of the loaded program.
//
// TokenId names an entry of either table: 0-127 is FunctionTokens[TokenId],
// 128-255 is KeywordTokens[TokenId - 128], so a one-byte keyword's TokenId is
// its token code.
class KeywordModel {
  public:
    // Names longer than this are never searched for in ASCII text.
    static constexpr std::size_t MaxSearchedLength = 7;

    std::array<TToken, 128> KeywordTokens;
    std::array<TToken, 128> FunctionTokens;
    // TokenIds longest name first; position SearchOrderCount holds 0, whose name is empty.
    std::array<int, 256> SearchOrder{};
    int SearchOrderCount = 0;
    // The TokenId of each item of the token list, as last filled.
    std::array<int, 256> UsedTokenIds{};
    // Line of the most recent AddReference call; lives for the whole run.
    std::int32_t LastReferenceLine = 0;

    // Names the entries, computes the search order and fills the (empty) token list.
    void BuildKeywordTables();
    void ClearReferences();
    // Records that entry index of table is used on line. Inline: the decoder
    // calls it for every keyword of a program.
    void AddReference(int index, TokenTable table, std::int32_t line) {
        const std::size_t tokenId =
            static_cast<std::size_t>(index) + (table == TokenTable::Function ? 0 : 128);
        // Keeps one keyword from getting the same line twice in a row while a
        // line is read. The whole last entry counts, so that a list ending in
        // 110 still takes line 10.
        if (LastReferenceLine == line && lastRecorded_[tokenId] == line && HasReferences(tokenId))
            return;
        LastReferenceLine = line;
        lastRecorded_[tokenId] = line;
        // A line records several keywords in a row: its digits are made once.
        if (line != entryLine_ || entryLength_ == 0) MakeEntry(line);
        if (HasReferences(tokenId))
            pool_.Append(tokenId, entry_, entryLength_);
        else
            pool_.Append(tokenId, entry_ + 1, entryLength_ - 1);
    }
    // Moves the lines recorded so far into each entry's ref. A load does it
    // at its end unless asked not to: the lister writes the lists from
    // where they were recorded (WriteReferences) instead.
    void JoinReferences();
    // Hands the reference list of tokenId to write, in one piece or several.
    template <typename Write>
    void WriteReferences(int tokenId, Write&& write) const {
        const std::string& ref = Entry(tokenId).ref;
        if (!ref.empty()) write(std::string_view(ref));
        pool_.ForEachPiece(static_cast<std::size_t>(tokenId), write);
    }
    // Gives back what the reference lists reserved as they grew: a viewer
    // that keeps them for as long as the file is open holds their text only.
    void CompactReferences();
    // The token list items ("91 : PRINT") of every entry with references,
    // functions first; fills UsedTokenIds in step.
    std::vector<std::string> FillTokenList();

    const TToken& Entry(int tokenId) const {
        return tokenId < 128 ? FunctionTokens[tokenId] : KeywordTokens[tokenId - 128];
    }

  private:
    // The line last appended to each entry's list, by TokenId: the duplicate
    // test compares numbers instead of reading the list's text back.
    std::array<std::int32_t, 256> lastRecorded_{};
    void MakeEntry(std::int32_t line);
    // The pool first: the joined text is there only after a join.
    bool HasReferences(std::size_t tokenId) const {
        return !pool_.Empty(tokenId) || !Entry(static_cast<int>(tokenId)).ref.empty();
    }

    ReferencePool pool_;
    // "," and the digits of entryLine_, as a list entry, and the bytes the
    // pool reads past it.
    char entry_[ReferencePool::MaxText + 1] = {};
    std::size_t entryLength_ = 0;
    std::int32_t entryLine_ = 0;
};

}  // namespace quillon
