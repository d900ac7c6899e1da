#pragma once

// The MSX character sets on offer, their names, and the Unicode character
// each video code of a set is drawn as. How a listing's bytes become those
// characters is ListingConversion.h's; the text the window shows, with its
// positions, Utf16Listing.h's.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace quillon {

enum class CharacterSet {
    International,
    Japanese,
    Korean,
    Russian,
    Brazilian,          // Gradiente Expert DDPlus, Sharp Hotbit 1.2
    BrazilianXp800,     // Gradiente Expert XP-800
    BrazilianHotbit11,  // Sharp Hotbit 1.1
    Polish,
};

// The set a listing is shown in until the user chooses another.
constexpr CharacterSet DefaultCharacterSet = CharacterSet::International;

struct CharacterSetInfo {
    CharacterSet set;
    std::string_view name;         // short, lower-case ASCII: "intl", "jp"; for
                                   // --charset and for a line in Quillon.ini
    std::string_view description;  // a few ASCII words for a menu: "International"
};

// Every set on offer, in the order to offer them; the default is the first.
// (The Arabic sets are not offered: their text needs contextual shaping and
// right-to-left layout, which one character per code cannot show.)
std::span<const CharacterSetInfo> CharacterSets();

// The entry of set in CharacterSets().
const CharacterSetInfo& Describe(CharacterSet set);

// How a name is compared with CharacterSetInfo::name.
enum class NameMatch {
    Exact,          // as --charset takes it
    AnyLetterCase,  // as Quillon.ini is read, keys and names alike
};

// The set called name, if any.
std::optional<CharacterSet> FindCharacterSet(std::string_view name,
                                             NameMatch match = NameMatch::Exact);

// The Unicode character that set draws each video code as, 0 where Unicode
// has none (and for code 0x00, which draws nothing).
const std::array<char32_t, 256>& VideoCharacters(CharacterSet set);
inline char32_t VideoCharacter(CharacterSet set, unsigned char code) {
    return VideoCharacters(set)[code];
}

// What a listing shows where a set's table gives no character: a code drawn
// without one is the replacement character, a control byte its picture.
constexpr char32_t ReplacementCharacter = U'\uFFFD';
constexpr char32_t ControlPictures = U'\u2400';  // + a byte 0x00-0x1F

}  // namespace quillon
