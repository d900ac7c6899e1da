#include "KeywordMatcher.h"

namespace quillon {

KeywordMatcher::KeywordMatcher(const KeywordModel& model) {
    // Position SearchOrderCount is included: it holds TokenId 0, whose empty
    // name never matches.
    for (int p = 0; p <= model.SearchOrderCount && p < 256; ++p) {
        const int tokenId = model.SearchOrder[static_cast<std::size_t>(p)];
        const std::string& name = model.Entry(tokenId).name;
        if (name.empty()) continue;
        byFirst_[static_cast<unsigned char>(name.front())].push_back({name, tokenId});
        lengths_[static_cast<std::size_t>(tokenId)] = name.size();
    }
}

void ScanAsciiLine(KeywordModel& model, const KeywordMatcher& matcher, std::string_view text) {
    FindAsciiKeywords(matcher, text, [&model](int tokenId, std::int32_t line) {
        if (tokenId < 128)
            model.AddReference(tokenId, KeywordModel::FunctionTable, line);
        else
            model.AddReference(tokenId - 128, KeywordModel::KeywordTable, line);
    });
}

}  // namespace quillon
