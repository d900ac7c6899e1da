#include "CrunchedLineClassifier.h"

#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

using codes::FunctionPrefix;
constexpr unsigned char DataToken = codes::Data, RemToken = codes::Rem, CallToken = codes::Call,
                        ElseToken = codes::Else;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes MSX-BASIC stores for constants: octal and hexadecimal words, a
// line number, a byte, the digits 0-9 on their own, integers, singles and
// doubles.
bool IsConstantCode(unsigned char byte) {
    return (codes::PayloadLength(byte) > 0 && byte != codes::LinePointer) ||
           (byte >= codes::FirstDigit && byte <= codes::LastDigit);
}

}  // namespace

void CrunchedLineClassifier::Classify(std::string_view line, std::vector<KindSpan>& spans) const {
    spans.clear();
    const auto add = [&spans](std::size_t start, std::size_t end, TextKind kind) {
        if (end > start)
            spans.push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start), kind});
    };
    const bool read = crunched_.Crunch(line);
    if (!crunched_.Start()) return;
    std::size_t digits = 0;
    while (digits < line.size() && (line[digits] == ' ' || line[digits] == '\t')) ++digits;
    std::size_t number = digits;
    while (number < line.size() && IsDigit(line[number])) ++number;
    add(digits, number, TextKind::LineNumber);
    if (!read) return;

    const std::string& bytes = crunched_.Bytes();
    const auto byteAt = [&bytes](std::size_t at) {
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
    };
    // &B101 is left as text, which MSX-BASIC reads as a number when it runs.
    std::size_t binaryEnd = 0;
    for (std::size_t i = 0; i < crunched_.StepCount(); ++i) {
        const CrunchedLine::Step step = crunched_.StepAt(i);
        if (step.textBegin < binaryEnd) continue;
        const unsigned char byte = byteAt(step.bytesBegin);
        const std::size_t stepBytes = step.bytesEnd - step.bytesBegin;
        if (byte == ':' && stepBytes >= 2 && byteAt(step.bytesBegin + 1) == RemToken) {
            add(step.textBegin, line.size(), TextKind::Comment);  // the apostrophe
            return;
        }
        if (byte == ':' && stepBytes >= 2 && byteAt(step.bytesBegin + 1) == ElseToken) {
            add(step.textBegin, step.textEnd, TextKind::Keyword);
        } else if (byte == RemToken) {
            add(step.textBegin, line.size(), TextKind::Comment);
            return;
        } else if (byte == DataToken || byte == CallToken) {
            // The statement's word, then its items or its name as typed;
            // the strings among DATA's items are strings still.
            const std::size_t word = step.textBegin + KeywordNames[byte - codes::FirstCode].size();
            add(step.textBegin, word, TextKind::Keyword);
            for (std::size_t at = word; byte == DataToken && at < step.textEnd;) {
                const std::size_t open = line.find('"', at);
                if (open >= step.textEnd) break;
                std::size_t close = line.find('"', open + 1);
                close = close == std::string_view::npos ? line.size() : close + 1;
                add(open, close, TextKind::String);
                at = close;
            }
        } else if (byte == FunctionPrefix) {
            add(step.textBegin, step.textEnd, TextKind::Keyword);
        } else if (byte >= codes::FirstKeyword) {
            // Operators are signs, not words; ? is PRINT.
            const std::string_view name = KeywordNames[byte - codes::FirstCode];
            if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z')
                add(step.textBegin, step.textEnd, TextKind::Keyword);
        } else if (byte == '"') {
            add(step.textBegin, step.textEnd, TextKind::String);
        } else if (IsConstantCode(byte)) {
            add(step.textBegin, step.textEnd, TextKind::Number);
        } else if (byte == '&' && step.textEnd < line.size() &&
                   (line[step.textEnd] == 'B' || line[step.textEnd] == 'b')) {
            binaryEnd = step.textEnd + 1;
            while (binaryEnd < line.size() && (line[binaryEnd] == '0' || line[binaryEnd] == '1'))
                ++binaryEnd;
            add(step.textBegin, binaryEnd, TextKind::Number);
        }
    }
}

}  // namespace quillon
