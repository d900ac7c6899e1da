#include "KeywordModel.h"

#include <charconv>

#include "Vocabulary.h"
#include "shared/AsciiText.h"

namespace quillon {

void KeywordModel::BuildKeywordTables() {
    for (std::size_t i = 0; i < 128; ++i) {
        KeywordTokens[i] = TToken{std::string(KeywordNames[i]), {}};
        FunctionTokens[i] = TToken{std::string(FunctionNames[i]), {}};
    }
    SearchOrder.fill(0);
    int p = 0;
    for (std::size_t length = MaxSearchedLength; length >= 1; --length) {
        for (int i = 0; i < 128; ++i)
            if (FunctionTokens[i].name.size() == length) SearchOrder[p++] = i;
        for (int i = 0; i < 128; ++i)
            if (KeywordTokens[i].name.size() == length) SearchOrder[p++] = i + 128;
    }
    SearchOrderCount = 0;
    while (SearchOrderCount < 256 && SearchOrder[SearchOrderCount] != 0) ++SearchOrderCount;
    FillTokenList();
}

void KeywordModel::ClearReferences() {
    for (auto& token : KeywordTokens) token.ref.clear();
    for (auto& token : FunctionTokens) token.ref.clear();
    pool_.Clear();
}

void KeywordModel::AddReference(int index, TokenTable table, std::int32_t line) {
    const bool function = table == TokenTable::Function;
    const std::size_t tokenId = static_cast<std::size_t>(index) + (function ? 0 : 128);
    // Keeps one keyword from getting the same line twice in a row while a line
    // is read. The whole last entry counts, so that a list ending in 110 still
    // takes line 10.
    if (LastReferenceLine == line && lastRecorded_[tokenId] == line && HasReferences(tokenId))
        return;
    LastReferenceLine = line;
    lastRecorded_[tokenId] = line;
    // A line records several keywords in a row: its digits are made once.
    if (line != entryLine_ || entryLength_ == 0) {
        entry_[0] = ',';
        entryLength_ = static_cast<std::size_t>(
            std::to_chars(entry_ + 1, entry_ + sizeof entry_, line).ptr - entry_);
        entryLine_ = line;
    }
    if (HasReferences(tokenId))
        pool_.Append(tokenId, entry_, entryLength_);
    else
        pool_.Append(tokenId, entry_ + 1, entryLength_ - 1);
}

void KeywordModel::JoinReferences() {
    for (std::size_t tokenId = 0; tokenId < 256; ++tokenId)
        pool_.MoveInto(
            tokenId, (tokenId < 128 ? FunctionTokens[tokenId] : KeywordTokens[tokenId - 128]).ref);
}

void KeywordModel::CompactReferences() {
    for (TToken& token : KeywordTokens) token.ref.shrink_to_fit();
    for (TToken& token : FunctionTokens) token.ref.shrink_to_fit();
}

std::vector<std::string> KeywordModel::FillTokenList() {
    std::vector<std::string> items;
    for (int tokenId = 0; tokenId < 256; ++tokenId) {
        const TToken& token = Entry(tokenId);
        if (!HasReferences(static_cast<std::size_t>(tokenId))) continue;
        std::string item{HexDigits[tokenId >> 4], HexDigits[tokenId & 15]};
        item += " : ";
        item += token.name;
        UsedTokenIds[items.size()] = tokenId;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace quillon
