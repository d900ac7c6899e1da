#include "CharacterSet.h"

#include <stdexcept>

#include "CharacterSetTables.h"
#include "shared/AsciiText.h"

namespace quillon {

namespace {

struct SetEntry {
    CharacterSetInfo info;
    const charset_tables::VideoTable* table;
};

const std::array<SetEntry, 8> Sets = {{
    {{CharacterSet::International, "intl", "International"}, &charset_tables::International},
    {{CharacterSet::Japanese, "jp", "Japanese"}, &charset_tables::Japanese},
    {{CharacterSet::Korean, "kr", "Korean"}, &charset_tables::Korean},
    {{CharacterSet::Russian, "ru", "Russian"}, &charset_tables::Russian},
    {{CharacterSet::Brazilian, "br", "Brazilian (Expert DDPlus, Hotbit 1.2)"},
     &charset_tables::Brazilian},
    {{CharacterSet::BrazilianXp800, "br-xp800", "Brazilian (Expert XP-800)"},
     &charset_tables::BrazilianXp800},
    {{CharacterSet::BrazilianHotbit11, "br-hotbit11", "Brazilian (Hotbit 1.1)"},
     &charset_tables::BrazilianHotbit11},
    {{CharacterSet::Polish, "pl", "Polish"}, &charset_tables::Polish},
}};

const std::array<CharacterSetInfo, Sets.size()> Infos = [] {
    std::array<CharacterSetInfo, Sets.size()> infos{};
    for (std::size_t i = 0; i < Sets.size(); ++i) infos[i] = Sets[i].info;
    return infos;
}();

const SetEntry& EntryOf(CharacterSet set) {
    for (const SetEntry& entry : Sets)
        if (entry.info.set == set) return entry;
    throw std::invalid_argument("unknown character set");
}

}  // namespace

std::span<const CharacterSetInfo> CharacterSets() {
    return Infos;
}

const CharacterSetInfo& Describe(CharacterSet set) {
    return EntryOf(set).info;
}

std::optional<CharacterSet> FindCharacterSet(std::string_view name, NameMatch match) {
    const auto key = [match](std::string_view text) {
        return match == NameMatch::Exact ? std::string(text) : AsciiUpper(text);
    };
    const std::string wanted = key(name);
    for (const SetEntry& entry : Sets)
        if (key(entry.info.name) == wanted) return entry.info.set;
    return std::nullopt;
}

const std::array<char32_t, 256>& VideoCharacters(CharacterSet set) {
    return *EntryOf(set).table;
}

}  // namespace quillon
