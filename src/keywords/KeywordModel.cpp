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

void KeywordModel::MakeEntry(std::int32_t line) {
    entry_[0] = ',';
    entryLength_ = static_cast<std::size_t>(
        std::to_chars(entry_ + 1, entry_ + sizeof entry_, line).ptr - entry_);
    entryLine_ = line;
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
