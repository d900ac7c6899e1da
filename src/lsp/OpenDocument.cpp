#include "OpenDocument.h"

namespace quillon {

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

void OpenDocument::SetText(std::string text) {
    text_.SetText(std::move(text));
    analysis_.reset();
}

bool OpenDocument::Replace(const TextRange& range, std::string_view text, std::string& error) {
    if (!text_.Replace(range, text, error)) return false;
    analysis_.reset();
    return true;
}

void OpenDocument::Read() {
    undrawn_.clear();
    analysis_.emplace(charset_->BytesOf(text_.Text(), &undrawn_));
}

const ListingAnalysis& OpenDocument::Analysis() {
    if (!analysis_) Read();
    return *analysis_;
}

const std::vector<ListingCharset::Undrawn>& OpenDocument::Undrawn() {
    if (!analysis_) Read();
    return undrawn_;
}

TextPosition OpenDocument::PositionOf(std::size_t line, std::size_t byte) const {
    if (line >= text_.LineCount()) return text_.PositionOf(text_.Text().size());
    const std::string_view text = text_.Line(line);
    // Plain ASCII is a byte, a character and a UTF-16 unit alike.
    const std::size_t offset =
        IsAscii(text) ? std::min(byte, text.size()) : charset_->TextOffsetOf(text, byte);
    return {static_cast<std::uint32_t>(line), Utf16Length(text.substr(0, offset))};
}

TextRange OpenDocument::RangeOf(const LineSpan& span) const {
    return {PositionOf(span.line, span.begin), PositionOf(span.line, span.end)};
}

std::size_t OpenDocument::ByteOf(TextPosition position) const {
    if (position.line >= text_.LineCount()) return 0;
    const std::string_view text = text_.Line(position.line);
    const std::size_t offset = Utf8OffsetOf(text, position.character);
    return IsAscii(text) ? offset : charset_->ByteOffsetOf(text, offset);
}

}  // namespace quillon
