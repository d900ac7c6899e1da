#include "KeywordMatcher.h"

#include "../shared/StringToInteger.h"

namespace quillon {

KeywordMatcher::KeywordMatcher(const KeywordModel& model) {
    // Position SearchOrderCount is included: it holds TokenId 0, whose empty
    // name never matches.
    for (int p = 0; p <= model.SearchOrderCount && p < 256; ++p) {
        const int tokenId = model.SearchOrder[static_cast<std::size_t>(p)];
        const std::string& name = model.Entry(tokenId).name;
        if (name.empty()) continue;
        byFirst_[static_cast<unsigned char>(name.front())].push_back({name, tokenId});
    }
}

void ScanAsciiLine(KeywordModel& model, const KeywordMatcher& matcher, std::string_view text) {
    std::int32_t line = 0;
    std::string_view rest = text;
    if (const std::size_t blank = text.find(' '); blank != std::string_view::npos) {
        line = StringToInteger(text.substr(0, blank));
        rest = text.substr(blank + 1);
    }
    bool inString = false;
    bool inData = false;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const char c = rest[pos];
        if (c == '"') {
            inString = !inString;
            ++pos;
        } else if (c == '\'') {
            break;  // a comment, even inside a string: nothing after it is scanned
        } else if (c == ':') {
            if (inData && !inString) inData = false;
            ++pos;
        } else if (inString || inData) {
            ++pos;
        } else {
            const int tokenId = matcher.Match(rest.substr(pos));
            if (tokenId < 0) {
                ++pos;
                continue;
            }
            const bool function = tokenId < 128;
            const int index = function ? tokenId : tokenId - 128;
            model.AddReference(index, function ? KeywordModel::FunctionTable : KeywordModel::KeywordTable,
                               line);
            const std::string& name = model.Entry(tokenId).name;
            pos += name.size();
            if (name == "DATA") inData = true;
        }
    }
}

}  // namespace quillon
