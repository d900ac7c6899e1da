#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "charset/CharacterSet.h"
#include "charset/Utf8ListingConversion.h"
#include "listing/ListingArea.h"

namespace quillon {

// A listing area that keeps nothing: each block of lines the decoder hands
// over is written on at once, in the form the lister writes (the bytes, or
// UTF-8 in a character set; LF or CR LF line ends), through one buffer that
// is reused from block to block. Memory stays the same whatever the size of
// the program. After the first write that fails nothing more is written.
//
// The first HoldAt bytes of each listing wait before anything is written, so
// that a damage found in a program of that size (every program MSX-BASIC can
// hold) still leaves nothing written: the caller drops them.
class WriteThroughListingArea : public ListingArea {
  public:
    // Writes bytes whole; false when they could not be.
    using Writer = std::function<bool(std::string_view)>;
    struct Form {
        std::optional<CharacterSet> charset;  // none: the bytes as they are
        bool crLf = false;                    // CR LF for each LF, as -o writes
    };

    WriteThroughListingArea(Writer write, Form form);

    void Append(std::string_view lines) override;
    // A new listing, which text begins: what waits of the one before is
    // dropped, unwritten; what was written stays written.
    void SetText(std::string_view text) override;
    void CopyText(std::string& to) const override { to.clear(); }

    // Writes text after the listing (the byte 26 of SAVE "X",A), as it is.
    void AppendRaw(std::string_view text);
    // Writes all that waits; false when any write failed.
    bool Finish();
    // Drops all that waits, unwritten (a load that failed leaves its message
    // in the area, for the lister to tell on its own).
    void Drop();

    // The bytes of this listing handed over so far, before any conversion.
    std::int64_t ListingBytes() const { return listingBytes_; }
    // The bytes handed to the writer, of every listing since the area was made.
    std::int64_t WrittenBytes() const { return writtenBytes_; }
    bool Failed() const { return failed_; }

    static constexpr std::size_t HoldAt = 256 * 1024;

  private:
    static constexpr std::size_t FlushAt = 64 * 1024;
    void Put(std::string_view bytes);
    void Write(std::string_view bytes);
    void Flush();

    Writer write_;
    bool crLf_;
    std::optional<Utf8ListingConversion> utf8_;
    std::string converted_;  // a block in UTF-8, before its line ends change
    std::string buffer_;     // what waits to be written
    std::int64_t listingBytes_ = 0;
    std::int64_t writtenBytes_ = 0;
    bool holding_ = true;  // nothing of this listing written yet
    bool failed_ = false;
};

}  // namespace quillon
