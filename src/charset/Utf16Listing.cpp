#include "Utf16Listing.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "GlyphEncoding.h"

namespace quillon {

using glyph_encoding::EncodedGlyphs;
using glyph_encoding::Glyphs;

// The conversion of both ShowListing forms: the text goes to take (as
// ShownPiece, but given the piece to keep) a piece of about pieceBytes at a
// time, each ending at a line end or at the listing's end.
struct Utf16ListingMaker {
    template <typename Take>
    static Utf16Listing Show(std::string_view bytes, CharacterSet set, std::size_t pieceBytes,
                             Take&& take);
};

template <typename Take>
Utf16Listing Utf16ListingMaker::Show(std::string_view bytes, CharacterSet set,
                                     std::size_t pieceBytes, Take&& take) {
    // Two units per byte at most, so every offset fits when the bytes do.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("listing too large to show");
    const EncodedGlyphs<Glyphs::Utf16> glyphs(Glyphs(set), Glyphs::EncodeUtf16);
    Utf16Listing shown;
    std::vector<Utf16Listing::Irregular>& irregular = shown.irregular_;
    std::size_t start = 0, units = 0;
    while (start < bytes.size()) {
        // A pair's second byte is never LF: a piece that ends after one ends
        // between characters.
        std::size_t end = std::min(bytes.size(), start + std::max<std::size_t>(pieceBytes, 1));
        if (end < bytes.size()) {
            const std::size_t lineEnd = bytes.find('\n', end - 1);
            end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        }
        std::u16string text = glyph_encoding::Convert<Glyphs::Utf16, char16_t>(
            bytes.substr(start, end - start), glyphs,
            [&](std::size_t byte, std::ptrdiff_t unit, std::uint8_t taken, std::uint8_t size) {
                irregular.push_back(
                    {static_cast<std::uint32_t>(start + byte),
                     static_cast<std::uint32_t>(units + static_cast<std::size_t>(unit)), taken,
                     size});
            });
        units += text.size();
        start = end;
        shown.byteCount_ = end;
        if (!take(std::move(text), end)) break;
    }
    return shown;
}

Utf16Listing ShowListing(std::string_view bytes, CharacterSet set) {
    // The whole listing as one piece, kept as the text.
    std::u16string whole;
    Utf16Listing shown =
        Utf16ListingMaker::Show(bytes, set, bytes.size(), [&](std::u16string&& text, std::size_t) {
            whole = std::move(text);
            return true;
        });
    shown.text = std::move(whole);
    return shown;
}

Utf16Listing ShowListingInPieces(std::string_view bytes, CharacterSet set, std::size_t pieceBytes,
                                 const ShownPiece& piece) {
    return Utf16ListingMaker::Show(
        bytes, set, pieceBytes,
        [&](std::u16string&& text, std::size_t bytesShown) { return piece(text, bytesShown); });
}

namespace {

// Where a position falls: the character that holds it starts at `start` in
// the other measure and is `size` long there.
struct Place {
    std::size_t start;
    std::size_t size;
};

}  // namespace

// One lookup for both directions: From and To pick the two measures of an
// Irregular (byte/bytes or shown/units).
template <auto FromOffset, auto FromSize, auto ToOffset, auto ToSize, typename Records>
static Place Locate(const Records& records, std::size_t offset) {
    auto after = std::upper_bound(records.begin(), records.end(), offset,
                                  [](std::size_t o, const auto& r) { return o < r.*FromOffset; });
    if (after == records.begin()) return {offset, 1};
    const auto& r = *(after - 1);
    if (offset < r.*FromOffset + r.*FromSize) return {r.*ToOffset, r.*ToSize};
    return {r.*ToOffset + r.*ToSize + (offset - r.*FromOffset - r.*FromSize), 1};
}

std::size_t Utf16Listing::ShownOffset(std::size_t byteOffset) const {
    return Locate<&Irregular::byte, &Irregular::bytes, &Irregular::shown, &Irregular::units>(
               irregular_, byteOffset)
        .start;
}

std::size_t Utf16Listing::ByteOffset(std::size_t shownOffset) const {
    return Locate<&Irregular::shown, &Irregular::units, &Irregular::byte, &Irregular::bytes>(
               irregular_, shownOffset)
        .start;
}

Utf16Listing::Range Utf16Listing::ShownRange(std::size_t byteStart, std::size_t byteEnd) const {
    const std::size_t start = ShownOffset(byteStart);
    if (byteEnd <= byteStart) return {start, start};
    const Place last =
        Locate<&Irregular::byte, &Irregular::bytes, &Irregular::shown, &Irregular::units>(
            irregular_, byteEnd - 1);
    return {start, last.start + last.size};
}

Utf16Listing::Range Utf16Listing::ByteRange(std::size_t shownStart, std::size_t shownEnd) const {
    const std::size_t start = ByteOffset(shownStart);
    if (shownEnd <= shownStart) return {start, start};
    const Place last =
        Locate<&Irregular::shown, &Irregular::units, &Irregular::byte, &Irregular::bytes>(
            irregular_, shownEnd - 1);
    return {start, last.start + last.size};
}

}  // namespace quillon
