#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "charset/CharacterSet.h"
#include "charset/ListingConversion.h"
#include "listing/ListingArea.h"

namespace quillon {

// A listing area that keeps nothing: each block of lines the decoder hands
// over is written on at once, in the form the lister writes (the bytes, or
// UTF-8 in a character set; LF or CR LF line ends), through one buffer that
// is reused from block to block. Memory stays the same whatever the size of
// the program. After the first write that fails nothing more is written.
class StreamedListingArea : public ListingArea {
  public:
    // Writes bytes whole; false when they could not be.
    using Writer = std::function<bool(std::string_view)>;
    struct Form {
        std::optional<CharacterSet> charset;  // none: the bytes as they are
        bool crLf = false;                    // CR LF for each LF, as -o writes
    };

    StreamedListingArea(Writer write, Form form);

    void Append(std::string_view lines) override;
    // What is written stays written: neither the empty text a load starts
    // with nor a failure's message (which the lister tells on its own) is.
    void SetText(std::string_view /*text*/) override {}
    void CopyText(std::string& to) const override { to.clear(); }

    // Writes text after the listing (the byte 26 of SAVE "X",A), as it is.
    void AppendRaw(std::string_view text);
    // Writes all that waits; false when any write failed.
    bool Finish();

    // The bytes of listing handed over so far, before any conversion.
    std::int64_t ListingBytes() const { return listingBytes_; }
    bool Failed() const { return failed_; }

  private:
    static constexpr std::size_t FlushAt = 64 * 1024;
    void Put(std::string_view bytes);
    void Flush();

    Writer write_;
    bool crLf_;
    std::optional<Utf8ListingConversion> utf8_;
    std::string converted_;  // a block in UTF-8, before its line ends change
    std::string buffer_;     // what waits to be written
    std::int64_t listingBytes_ = 0;
    bool failed_ = false;
};

// Writes all of bytes to the file descriptor fd, again after an interrupted
// or short write; false, with the system's error number in error, when it
// cannot.
bool WriteToDescriptor(int fd, std::string_view bytes, int& error);

}  // namespace quillon
