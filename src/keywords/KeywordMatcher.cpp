#include "KeywordMatcher.h"

#include <cstring>

namespace quillon {

KeywordMatcher::KeywordMatcher(const KeywordModel& model) {
    static_assert(KeywordModel::MaxSearchedLength < 8);
    std::vector<Candidate> ordered;
    // Position SearchOrderCount is included: it holds TokenId 0, whose empty
    // name never matches.
    for (int p = 0; p <= model.SearchOrderCount && p < 256; ++p) {
        const int tokenId = model.SearchOrder[static_cast<std::size_t>(p)];
        const std::string& name = model.Entry(tokenId).name;
        if (name.empty()) continue;
        Candidate candidate{0, 0, name.size(), tokenId};
        std::memcpy(&candidate.bytes, name.data(), name.size());
        std::memset(&candidate.mask, 0xFF, name.size());
        ordered.push_back(candidate);
        lengths_[static_cast<std::size_t>(tokenId)] = name.size();
    }
    firstSlot_.fill(-1);
    auto appendGroup = [&](int first, int second) {
        const auto start = static_cast<std::uint16_t>(candidates_.size());
        for (const Candidate& c : ordered) {
            const auto c1 = static_cast<int>(c.bytes & 0xFF);
            const auto c2 = static_cast<int>((c.bytes >> 8) & 0xFF);
            if (c1 == first && (c.length == 1 || c2 == second)) candidates_.push_back(c);
        }
        return Span{start, static_cast<std::uint16_t>(candidates_.size() - start)};
    };
    for (const Candidate& named : ordered) {
        const auto first = static_cast<int>(named.bytes & 0xFF);
        if (firstSlot_[static_cast<std::size_t>(first)] >= 0) continue;
        // Second characters that no name has share the group of the
        // one-character names, if any.
        std::array<Span, 256> row;
        row.fill(appendGroup(first, -1));
        std::array<bool, 256> own{};
        for (const Candidate& c : ordered) {
            const auto second = static_cast<std::size_t>((c.bytes >> 8) & 0xFF);
            if (static_cast<int>(c.bytes & 0xFF) != first || c.length == 1 || own[second]) continue;
            own[second] = true;
            row[second] = appendGroup(first, static_cast<int>(second));
        }
        firstSlot_[static_cast<std::size_t>(first)] = static_cast<int>(groups_.size());
        groups_.push_back(row);
    }
}

void ScanAsciiLine(KeywordModel& model, const KeywordMatcher& matcher, std::string_view text) {
    FindAsciiKeywords(matcher, text, [&model](int tokenId, std::int32_t line) {
        if (tokenId < 128)
            model.AddReference(tokenId, TokenTable::Function, line);
        else
            model.AddReference(tokenId - 128, TokenTable::Keyword, line);
    });
}

}  // namespace quillon
