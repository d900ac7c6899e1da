#include "KeywordModel.h"

#include <cstdio>

#include "Vocabulary.h"

namespace quillon {

namespace {

void AppendDecimal(std::string& out, std::int32_t value) {
    out += std::to_string(value);
}

// True when the last entry of a "10,20,150" list is exactly line.
bool EndsWithEntry(const std::string& ref, std::string_view line) {
    if (ref.size() < line.size()) return false;
    const std::size_t start = ref.size() - line.size();
    if (ref.compare(start, line.size(), line) != 0) return false;
    return start == 0 || ref[start - 1] == ',';
}

}  // namespace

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
}

void KeywordModel::AddReference(int index, int table, std::int32_t line) {
    std::string& ref =
        (table == FunctionTable ? FunctionTokens : KeywordTokens)[static_cast<std::size_t>(index)]
            .ref;
    // Keeps one keyword from getting the same line twice in a row while a line
    // is read. The whole last entry is compared, so that a list ending in 110
    // still takes line 10.
    if (LastReferenceLine == line && !ref.empty()) {
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%d", line);
        if (EndsWithEntry(ref, std::string_view(digits, static_cast<std::size_t>(n)))) return;
    }
    LastReferenceLine = line;
    if (!ref.empty()) ref += ',';
    AppendDecimal(ref, line);
}

std::vector<std::string> KeywordModel::FillTokenList() {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::vector<std::string> items;
    for (int tokenId = 0; tokenId < 256; ++tokenId) {
        const TToken& token = Entry(tokenId);
        if (token.ref.empty()) continue;
        std::string item{Hex[tokenId >> 4], Hex[tokenId & 15]};
        item += " : ";
        item += token.name;
        UsedTokenIds[items.size()] = tokenId;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace quillon
