#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "charset/CharacterSet.h"

namespace quillon {

// The editor's text as the bytes of an MSX listing in one character set, and
// back. Each character becomes the code that draws it in the set (the lower
// one where two draw it), a graphic character the pair 0x01, code + 0x40 that
// MSX-BASIC stores it as; control characters (TAB, CR, LF) stay themselves,
// and so does plain ASCII that the set draws otherwise (a backslash typed
// for the Japanese set's yen sign); a control picture (U+2400-U+241F, as
// quillon-list --charset writes control bytes) is its control byte. A character the set has no code
// for becomes a blank, and is told to the caller.
class ListingCharset {
  public:
    explicit ListingCharset(CharacterSet set = DefaultCharacterSet);

    CharacterSet Set() const { return set_; }

    struct Undrawn {
        std::size_t offset = 0;  // in the UTF-8 text
        char32_t character = 0;
    };
    // The listing's bytes of UTF-8 text; undrawn, when given, gets every
    // character the set has no code for.
    std::string BytesOf(std::string_view text, std::vector<Undrawn>* undrawn = nullptr) const;
    // UTF-8 text of a listing's bytes: the characters the set draws them as,
    // a control byte as itself.
    std::string TextOf(std::string_view bytes) const;

    // Where a byte of a line's bytes stands in the line's UTF-8 text, and
    // the UTF-16 column of it; a byte inside a character's pair is the
    // character's.
    std::size_t TextOffsetOf(std::string_view lineText, std::size_t byteOffset) const;
    // The byte of a line's bytes where the character at a UTF-8 offset of
    // the line's text starts.
    std::size_t ByteOffsetOf(std::string_view lineText, std::size_t textOffset) const;

  private:
    // The bytes one character takes: 1, or 2 for a graphic pair.
    std::size_t BytesOfCharacter(char32_t c) const;
    std::uint16_t CodeOf(char32_t c, bool& drawn) const;

    CharacterSet set_;
    std::array<bool, 128> asciiAsItself_{};  // the set draws the ASCII code as itself
    // Every other drawn character: its code, or 0x100 + a graphic code 0x01-0x1F.
    std::unordered_map<char32_t, std::uint16_t> codes_;
};

// The next character of UTF-8 text at at, which moves past it.
char32_t NextCharacter(std::string_view text, std::size_t& at);

}  // namespace quillon
