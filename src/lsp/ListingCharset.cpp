#include "ListingCharset.h"

#include "charset/GlyphEncoding.h"
#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

// MSX-BASIC stores the graphic codes 0x01-0x1F in a program's text as 0x01
// and the code + 0x40.
constexpr char GraphicPrefix = static_cast<char>(codes::GraphicPrefix);
constexpr int PairOffset = codes::FirstGraphicCode;
constexpr std::uint16_t Graphic = 0x100;

// One character as UTF-8, by the encoder the listing's conversions use.
void AppendUtf8(char32_t c, std::string& out) {
    using glyph_encoding::Glyphs;
    const Glyphs::Utf8 encoded = Glyphs::EncodeUtf8(c);
    out.append(encoded.unit, encoded.units);
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0xC0) return lead;  // ASCII, or a stray continuation byte alone
    const std::size_t more = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = lead & (0x3F >> more);
    for (std::size_t i = 0; i < more && at < text.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return c;
}

ListingCharset::ListingCharset(CharacterSet set) : set_(set) {
    const std::array<char32_t, 256>& drawn = VideoCharacters(set);
    for (int code = 0xFF; code >= 0x20; --code) {
        const char32_t c = drawn[static_cast<std::size_t>(code)];
        if (c == 0 || c == ReplacementCharacter) continue;
        if (c < 0x80 && c == static_cast<char32_t>(code))
            asciiAsItself_[c] = true;
        else
            codes_[c] = static_cast<std::uint16_t>(code);  // down to the lowest code
    }
    for (int code = 0x1F; code >= 0x01; --code) {
        const char32_t c = drawn[static_cast<std::size_t>(code)];
        if (c != 0 && c != ReplacementCharacter && !codes_.contains(c) &&
            !(c < 0x80 && asciiAsItself_[c]))
            codes_[c] = static_cast<std::uint16_t>(Graphic + code);
    }
}

std::uint16_t ListingCharset::CodeOf(char32_t c, bool& drawn) const {
    drawn = true;
    if (c < 0x80 && asciiAsItself_[c]) return static_cast<std::uint16_t>(c);
    if (const auto found = codes_.find(c); found != codes_.end()) return found->second;
    if (c < 0x80) return static_cast<std::uint16_t>(c);
    // quillon-list --charset writes a control byte as its picture.
    if (c >= ControlPictures && c < ControlPictures + 0x20)
        return static_cast<std::uint16_t>(c - ControlPictures);
    drawn = false;
    return ' ';
}

std::size_t ListingCharset::BytesOfCharacter(char32_t c) const {
    bool drawn = false;
    return CodeOf(c, drawn) >= Graphic ? 2 : 1;
}

std::string ListingCharset::BytesOf(std::string_view text, std::vector<Undrawn>* undrawn) const {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 && asciiAsItself_[byte]) {
            bytes += static_cast<char>(byte);
            ++at;
            continue;
        }
        const std::size_t offset = at;
        const char32_t c = NextCharacter(text, at);
        bool drawn = false;
        const std::uint16_t code = CodeOf(c, drawn);
        if (!drawn && undrawn != nullptr) undrawn->push_back({offset, c});
        if (code >= Graphic) {
            bytes += GraphicPrefix;
            bytes += static_cast<char>(code - Graphic + PairOffset);
        } else {
            bytes += static_cast<char>(code);
        }
    }
    return bytes;
}

std::string ListingCharset::TextOf(std::string_view bytes) const {
    const std::array<char32_t, 256>& drawn = VideoCharacters(set_);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto code = static_cast<unsigned char>(bytes[at]);
        if (code == GraphicPrefix && at + 1 < bytes.size()) {
            const auto second = static_cast<unsigned char>(bytes[at + 1]);
            if (second >= 0x41 && second <= 0x5F) {
                code = static_cast<unsigned char>(second - PairOffset);
                ++at;
                const char32_t c = drawn[code];
                AppendUtf8(c == 0 ? ReplacementCharacter : c, text);
                continue;
            }
        }
        if (code < 0x20) {
            text += static_cast<char>(code);
            continue;
        }
        const char32_t c = drawn[code];
        AppendUtf8(c == 0 ? ReplacementCharacter : c, text);
    }
    return text;
}

std::size_t ListingCharset::TextOffsetOf(std::string_view lineText, std::size_t byteOffset) const {
    std::size_t bytes = 0;
    std::size_t at = 0;
    while (at < lineText.size()) {
        std::size_t next = at;
        const char32_t c = NextCharacter(lineText, next);
        bytes += BytesOfCharacter(c);
        if (bytes > byteOffset) return at;
        at = next;
    }
    return at;
}

std::size_t ListingCharset::ByteOffsetOf(std::string_view lineText, std::size_t textOffset) const {
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < lineText.size() && at < textOffset;)
        bytes += BytesOfCharacter(NextCharacter(lineText, at));
    return bytes;
}

}  // namespace quillon
