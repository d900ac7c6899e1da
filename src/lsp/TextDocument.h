#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// A place in a document as the protocol gives it: a line, and a column
// counted in UTF-16 code units.
struct TextPosition {
    std::uint32_t line = 0;
    std::uint32_t character = 0;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};
struct TextRange {
    TextPosition start;
    TextPosition end;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The text of an open document, in UTF-8 as the editor sends it, with where
// each line starts. Lines end at LF; a CR before it belongs to the line's
// end, not to its text, as the protocol counts columns.
class TextDocument {
  public:
    explicit TextDocument(std::string text = {});

    const std::string& Text() const { return text_; }
    std::size_t LineCount() const { return lineStarts_.size(); }
    // The line's text without its LF and the CR before it.
    std::string_view Line(std::size_t index) const;
    std::size_t LineStart(std::size_t index) const { return lineStarts_[index]; }

    // The byte offset in Text() of position; a column past the line's end
    // is its end, as the protocol says. None for a line past the last.
    std::optional<std::size_t> OffsetOf(TextPosition position) const;
    // The position of a byte offset of Text().
    TextPosition PositionOf(std::size_t offset) const;

    // Replaces what range covers by text. Nothing changes, and error says
    // why, when the range ends before it starts or lies outside the document.
    bool Replace(const TextRange& range, std::string_view text, std::string& error);
    void SetText(std::string text);

  private:
    void FindLineStarts(std::size_t fromLine);

    std::string text_;
    std::vector<std::size_t> lineStarts_;
};

// The UTF-16 code units of UTF-8 text, and the byte offset in text after
// units of them (the whole text when it has fewer).
std::uint32_t Utf16Length(std::string_view text);
std::size_t Utf8OffsetOf(std::string_view text, std::uint32_t units);

}  // namespace quillon
