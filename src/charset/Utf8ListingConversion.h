#pragma once

// A listing's bytes as the characters an MSX character set draws them as.
//
// A listing stays bytes everywhere it is stored (ListingText, the
// cross-reference, Save). Only where it is shown or written for another
// program is it turned into Unicode, by these rules:
//
//   - bytes 0x20-0xFF are video codes of the chosen set;
//   - the pair 0x01, 0x41-0x5F is MSX-BASIC's way of storing the graphic
//     codes 0x01-0x1F in a program's text, and is ONE character, the video
//     code (second byte - 0x40);
//   - LF (0x0A) is the line break;
//   - any other byte 0x00-0x1F (a control byte in a string, a CR kept in the
//     text, a 0x01 that starts no pair) is its Control Pictures symbol
//     U+2400 + byte, so that it stays visible and distinct;
//   - a code that the set draws but Unicode has no character for (0xFF, the
//     cursor, in most sets) is U+FFFD and never disappears.
//
// quillon-list writes ListingAsUtf8(); the window shows the same characters
// through ShowListingInPieces() (Utf16Listing.h). Both are linear in the
// listing's size.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "CharacterSet.h"

namespace quillon {

// The listing's bytes shown in set, as UTF-8: the same characters as
// ShowListing()'s text.
std::string ListingAsUtf8(std::string_view bytes, CharacterSet set);

// ListingAsUtf8 a block at a time, for a listing written as it is decoded:
// the UTF-8 of each block is appended to out. A pair 0x01, 0x41-0x5F split
// between two blocks stays one character: a block's last 0x01 waits for the
// next block, or for Finish, which writes it alone.
class Utf8ListingConversion {
  public:
    explicit Utf8ListingConversion(CharacterSet set);
    ~Utf8ListingConversion();
    Utf8ListingConversion(const Utf8ListingConversion&) = delete;
    Utf8ListingConversion& operator=(const Utf8ListingConversion&) = delete;

    void Convert(std::string_view bytes, std::string& out);
    void Finish(std::string& out);
    // Forgets a 0x01 held back from the last block, for a new listing.
    void Reset() { heldPrefix_ = false; }

  private:
    struct Table;
    std::unique_ptr<const Table> table_;
    bool heldPrefix_ = false;  // the last block ended in 0x01
};

// The bytes that set shows as text, the way back for a few characters the
// user typed (what to find): each character becomes the code 0x20-0xFF that
// draws it, else the pair 0x01, code + 0x40 of the graphic code that does; a
// control picture becomes its control byte and LF stays LF. Where two codes
// draw the same character the lower one is taken. Nothing when some
// character is drawn by no code of the set (U+FFFD included).
std::optional<std::string> TextAsBytes(std::u32string_view text, CharacterSet set);

}  // namespace quillon
