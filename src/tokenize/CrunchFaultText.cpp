#include "CrunchFaultText.h"

#include "keywords/ProgramCodes.h"
#include "shared/AsciiText.h"

namespace quillon {

namespace {

std::string ByteName(unsigned char byte) {
    return std::string("0x") + HexDigits[byte >> 4] + HexDigits[byte & 15];
}

// What a byte outside strings stands for in a tokenized program.
std::string StrayMeaning(unsigned char byte) {
    if (byte == codes::FunctionPrefix) return "a function's prefix";
    if (byte >= codes::FirstDigit && byte <= codes::LastDigit)
        return std::string("the digit ") + char('0' + byte - codes::FirstDigit);
    if (byte == codes::Ten) return "the constant 10";
    if (byte < codes::FirstCode) return "the start of a constant";
    const std::string_view name = KeywordNames[byte - codes::FirstCode];
    if (name.empty()) return "a keyword's code";
    return "the keyword " + std::string(name);
}

}  // namespace

std::string QuotedInMessage(std::string_view text) {
    constexpr std::size_t Longest = 40;
    if (text.size() <= Longest) return std::string(text);
    return std::string(text.substr(0, Longest)).append("...");
}

std::string CrunchFaultText(const CrunchFault& fault, std::string_view text) {
    const std::string_view at = text.substr(fault.begin, fault.end - fault.begin);
    switch (fault.kind) {
        case CrunchFault::Overflow:
            if (!at.empty() && at.front() == '&')
                return "Overflow: " + QuotedInMessage(at) + " is above &HFFFF";
            if (!at.empty() && at.back() == '%')
                return "Overflow: " + QuotedInMessage(at) + " is above 32767";
            return "Overflow: " + QuotedInMessage(at) + " is too large for a number";
        case CrunchFault::LineNumberTooLarge:
            return "the line number " + QuotedInMessage(at) + " is above " +
                   std::to_string(codes::HighestLineNumber) + ", the highest there is";
        case CrunchFault::LineTooLong:
            return "its text takes more than " + std::to_string(MaxCrunchedLine) +
                   " bytes when tokenized (Line buffer overflow)";
        case CrunchFault::StrayByte: {
            const auto byte = static_cast<unsigned char>(at.front());
            return "the byte " + ByteName(byte) + " outside a string, which MSX-BASIC would " +
                   "read as " + StrayMeaning(byte);
        }
        case CrunchFault::None: break;
    }
    return {};
}

}  // namespace quillon
