#include "CrunchedKeywordPlace.h"

#include "CrunchedLine.h"
#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

using codes::FunctionPrefix;
constexpr unsigned char DataToken = codes::Data, RemToken = codes::Rem, CallToken = codes::Call;

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::optional<TextRange> FindKeptLine(std::string_view listing, std::int32_t lineNumber) {
    std::optional<TextRange> kept;
    CrunchedLine crunched;
    for (std::size_t start = 0; start < listing.size();) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos) end = listing.size();
        const std::string_view line = listing.substr(start, end - start);
        if (!line.empty() && line.front() == '\x1A') break;
        if (const std::optional<ProgramLineStart> at = ProgramLineOf(line);
            at && at->number == lineNumber) {
            if (IsBlankText(line.substr(at->text)))
                kept.reset();
            else if (crunched.Crunch(line))
                kept = TextRange{start, end - start};
        }
        start = end + 1;
    }
    return kept;
}

std::optional<TextRange> FindCrunchedKeyword(std::string_view listing, std::int32_t lineNumber,
                                             int tokenId) {
    const std::optional<TextRange> kept = FindKeptLine(listing, lineNumber);
    if (!kept) return std::nullopt;
    CrunchedLine crunched;
    crunched.Crunch(listing.substr(kept->start, kept->length));
    const std::string& bytes = crunched.Bytes();
    const bool function = tokenId < codes::FirstCode;
    for (std::size_t i = 0; i < crunched.StepCount(); ++i) {
        const CrunchedLine::Step step = crunched.StepAt(i);
        const auto byte = static_cast<unsigned char>(bytes[step.bytesBegin]);
        const bool found = function
                               ? byte == FunctionPrefix && step.bytesBegin + 1 < bytes.size() &&
                                     static_cast<unsigned char>(bytes[step.bytesBegin + 1]) ==
                                         tokenId + codes::FirstCode
                               : byte == tokenId;
        if (!found) continue;
        // REM, DATA and CALL take the text after them into their step.
        std::size_t length = step.textEnd - step.textBegin;
        if (!function && (byte == RemToken || byte == DataToken || byte == CallToken))
            length = KeywordNames[byte - codes::FirstCode].size();
        return TextRange{kept->start + step.textBegin, length};
    }
    return std::nullopt;
}

}  // namespace quillon
