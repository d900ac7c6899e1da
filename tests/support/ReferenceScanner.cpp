#include "ReferenceScanner.h"

#include <cstddef>
#include <string>

#include "shared/StringToInteger.h"

namespace quillon::test {

int FirstKeywordByOrder(const KeywordModel& model, std::string_view text) {
    for (int p = 0; p <= model.SearchOrderCount; ++p) {
        const int tokenId = model.SearchOrder[static_cast<std::size_t>(p)];
        const std::string& name = model.Entry(tokenId).name;
        if (!name.empty() && text.substr(0, name.size()) == name) return tokenId;
    }
    return -1;
}

std::vector<KeywordFinding> ScanLineByOrder(const KeywordModel& model, std::string_view line) {
    std::vector<KeywordFinding> found;
    std::int32_t number = 0;
    std::string_view rest = line;
    if (const std::size_t blank = line.find(' '); blank != std::string_view::npos) {
        number = StringToInteger(line.substr(0, blank));
        rest = line.substr(blank + 1);
    }
    bool inString = false, inData = false;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const char c = rest[pos];
        if (c == '"') {
            inString = !inString;
            ++pos;
        } else if (c == '\'') {
            break;
        } else if (c == ':') {
            if (inData && !inString) inData = false;
            ++pos;
        } else if (inString || inData) {
            ++pos;
        } else if (const int tokenId = FirstKeywordByOrder(model, rest.substr(pos)); tokenId < 0) {
            ++pos;
        } else {
            found.push_back({tokenId, number});
            const std::string& name = model.Entry(tokenId).name;
            pos += name.size();
            if (name == "DATA") inData = true;
        }
    }
    return found;
}

}  // namespace quillon::test
