#include "LineColouring.h"

#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the numeric constant at the start of text, 0 when none starts there.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&text](std::size_t at, auto isDigit) {
        while (at < text.size() && isDigit(text[at])) ++at;
        return at;
    };
    if (text.size() >= 2 && text[0] == '&') {
        const char base = static_cast<char>(text[1] & ~0x20);
        const auto isHex = [](char c) {
            return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        };
        const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
        const auto isBinary = [](char c) { return c == '0' || c == '1'; };
        if (base == 'H') return digitsFrom(2, isHex);
        if (base == 'O') return digitsFrom(2, isOctal);
        if (base == 'B') return digitsFrom(2, isBinary);
        return 0;
    }
    i = digitsFrom(0, IsDigit);
    const bool whole = i > 0;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = digitsFrom(i + 1, IsDigit);
        if (!whole && fraction == i + 1) return 0;  // a dot alone
        i = fraction;
    }
    if (i == 0) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'D' || text[i] == 'e' || text[i] == 'd')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t end = digitsFrom(exponent, IsDigit);
        if (end > exponent) i = end;
    }
    if (i < text.size() && (text[i] == '!' || text[i] == '#' || text[i] == '%')) ++i;
    return i;
}

}  // namespace

ScannerLineClassifier::ScannerLineClassifier(const KeywordModel& model)
    : matcher_(model), model_(model) {}

void ScannerLineClassifier::Classify(std::string_view line, std::vector<KindSpan>& spans) const {
    spans.clear();
    const auto add = [&spans](std::size_t start, std::size_t length, TextKind kind) {
        spans.push_back(
            {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), kind});
    };
    std::size_t pos = 0;
    while (pos < line.size() && IsDigit(line[pos])) ++pos;
    if (pos > 0) add(0, pos, TextKind::LineNumber);

    bool inData = false;
    bool inName = false;  // the previous character continues a variable name
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            std::size_t end = line.find('"', pos + 1);
            end = end == std::string_view::npos ? line.size() : end + 1;
            add(pos, end - pos, TextKind::String);
            pos = end;
            inName = false;
            continue;
        }
        if (c == '\'') {
            add(pos, line.size() - pos, TextKind::Comment);
            return;
        }
        if (inData) {
            if (c == ':') inData = false;
            ++pos;
            continue;
        }
        if (!inName) {
            if (const std::size_t length = NumberLength(line.substr(pos)); length > 0) {
                add(pos, length, TextKind::Number);
                pos += length;
                continue;
            }
        }
        const int tokenId = matcher_.Match(line.substr(pos));
        if (tokenId < 0) {
            inName = IsLetter(c) || (inName && IsDigit(c));
            ++pos;
            continue;
        }
        const std::size_t length = matcher_.NameLength(tokenId);
        if (tokenId == codes::Rem) {
            add(pos, line.size() - pos, TextKind::Comment);
            return;
        }
        if (IsLetter(model_.Entry(tokenId).name.front())) add(pos, length, TextKind::Keyword);
        pos += length;
        inName = false;
        if (tokenId == codes::Data) inData = true;
    }
}

}  // namespace quillon
