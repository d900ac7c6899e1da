#include "KeywordCodes.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

struct Entry {
    std::string_view name;
    KeywordCodes::Match match;
};

// The names the cruncher looks for: every keyword that begins with a letter
// (the operators are single characters, which the cruncher takes on their
// own), and GO TO, which the ROM's table lists beside GOTO with its code.
std::vector<Entry> CrunchedNames() {
    std::vector<Entry> entries;
    auto add = [&](std::string_view name, std::uint8_t first, std::uint8_t second) {
        if (name.empty() || name.size() > 7 || name[0] < 'A' || name[0] > 'Z') return;
        Entry e{name, {}};
        e.match.length = static_cast<std::uint8_t>(name.size());
        e.match.code = {first, second};
        entries.push_back(e);
    };
    for (std::size_t i = 0; i < KeywordNames.size(); ++i)
        add(KeywordNames[i], static_cast<std::uint8_t>(codes::FirstCode + i), 0);
    for (std::size_t i = 0; i < FunctionNames.size(); ++i)
        add(FunctionNames[i], codes::FunctionPrefix,
            static_cast<std::uint8_t>(codes::FirstCode + i));
    add("GO TO", codes::Goto, 0);
    // Longest first within each first letter and second character.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.name.substr(0, 2) != b.name.substr(0, 2)) return a.name < b.name;
        return a.name.size() > b.name.size();
    });
    return entries;
}

}  // namespace

KeywordCodes::KeywordCodes() {
    const std::vector<Entry> entries = CrunchedNames();
    std::size_t n = 0;
    for (const Entry& e : entries) {
        Candidate& c = candidates_.at(n);
        for (std::size_t i = 0; i < e.name.size(); ++i) {
            const bool letter = e.name[i] >= 'A' && e.name[i] <= 'Z';
            const auto byte = static_cast<unsigned char>(e.name[i] | (letter ? 0x20 : 0));
            c.spelling |= std::uint64_t{byte} << (8 * i);
            c.mask |= std::uint64_t{0xFF} << (8 * i);
            if (letter) c.fold |= std::uint64_t{0x20} << (8 * i);
        }
        c.match = e.match;
        std::array<Bucket, 256>& row = buckets_.at(static_cast<std::size_t>(e.name[0] - 'A'));
        const auto second = static_cast<unsigned char>(e.name[1]);
        if (row[second].count == 0) row[second].start = static_cast<std::uint16_t>(n);
        ++row[second].count;
        // A lower-case second letter finds the same names.
        if (second >= 'A' && second <= 'Z') row[second - 'A' + 'a'] = row[second];
        ++n;
    }
}

}  // namespace quillon
