#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ListingAnalysis.h"
#include "ListingCharset.h"
#include "TextDocument.h"

namespace quillon {

// A listing open in the editor: its text, the version the editor gave it,
// and what the server read from it since the last change, in the character
// set of the session.
class OpenDocument {
  public:
    explicit OpenDocument(const ListingCharset& charset) : charset_(&charset) {}

    const TextDocument& Text() const { return text_; }
    std::int64_t version = 0;

    void SetText(std::string text);
    // Replaces a range, as TextDocument does.
    bool Replace(const TextRange& range, std::string_view text, std::string& error);

    // The listing read from the text as it is now.
    const ListingAnalysis& Analysis();
    // The characters of the text that the set draws with no code.
    const std::vector<ListingCharset::Undrawn>& Undrawn();

    // Between a span of a line's bytes and the editor's positions.
    TextPosition PositionOf(std::size_t line, std::size_t byte) const;
    TextRange RangeOf(const LineSpan& span) const;
    // The byte of the line's bytes at position (the line's end past it).
    std::size_t ByteOf(TextPosition position) const;
    const ListingCharset& Charset() const { return *charset_; }

  private:
    void Read();

    const ListingCharset* charset_;
    TextDocument text_;
    std::optional<ListingAnalysis> analysis_;
    std::vector<ListingCharset::Undrawn> undrawn_;
};

}  // namespace quillon
