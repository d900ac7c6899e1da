#include "TextDocument.h"

#include <algorithm>
#include <cstring>

namespace quillon {

namespace {

// The bytes of the UTF-8 sequence a lead byte starts; a stray continuation
// byte counts alone, so that a walk always moves on.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

std::uint32_t Utf16Length(std::string_view text) {
    std::uint32_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        units += length == 4 ? 2 : 1;  // beyond the first plane: a surrogate pair
        at += length;
    }
    return units;
}

std::size_t Utf8OffsetOf(std::string_view text, std::uint32_t units) {
    std::size_t at = 0;
    for (std::uint32_t counted = 0; at < text.size() && counted < units;) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        counted += length == 4 ? 2 : 1;
        at += length;
    }
    return std::min(at, text.size());
}

TextDocument::TextDocument(std::string text) : text_(std::move(text)) {
    FindLineStarts(0);
}

void TextDocument::SetText(std::string text) {
    text_ = std::move(text);
    FindLineStarts(0);
}

void TextDocument::FindLineStarts(std::size_t fromLine) {
    lineStarts_.resize(fromLine);
    std::size_t at = fromLine == 0 ? 0 : lineStarts_.back();
    if (fromLine == 0) lineStarts_.push_back(0);
    for (;;) {
        const std::size_t lf = text_.find('\n', at);
        if (lf == std::string::npos) break;
        at = lf + 1;
        lineStarts_.push_back(at);
    }
}

std::string_view TextDocument::Line(std::size_t index) const {
    const std::size_t begin = lineStarts_[index];
    std::size_t end = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] - 1 : text_.size();
    if (end > begin && text_[end - 1] == '\r') --end;
    return std::string_view(text_).substr(begin, end - begin);
}

std::optional<std::size_t> TextDocument::OffsetOf(TextPosition position) const {
    if (position.line >= lineStarts_.size()) return std::nullopt;
    const std::string_view line = Line(position.line);
    return lineStarts_[position.line] + Utf8OffsetOf(line, position.character);
}

TextPosition TextDocument::PositionOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
    const std::string_view text = Line(line);
    const std::size_t column = std::min(offset - lineStarts_[line], text.size());
    return {static_cast<std::uint32_t>(line), Utf16Length(text.substr(0, column))};
}

bool TextDocument::Replace(const TextRange& range, std::string_view text, std::string& error) {
    const std::optional<std::size_t> begin = OffsetOf(range.start);
    const std::optional<std::size_t> end = OffsetOf(range.end);
    if (!begin || !end) {
        error = "a change at line " +
                std::to_string(std::max(range.start.line, range.end.line) + 1) +
                " of a document of " + std::to_string(LineCount()) + " lines";
        return false;
    }
    if (*end < *begin) {
        error = "a change whose range ends before it starts";
        return false;
    }
    text_.replace(*begin, *end - *begin, text);
    FindLineStarts(range.start.line + 1);
    return true;
}

}  // namespace quillon
