#include "ListingTokenizer.h"

#include <cstring>
#include <vector>

#include "../keywords/Vocabulary.h"
#include "../shared/AsciiText.h"
#include "LineCruncher.h"

namespace quillon {

namespace {

constexpr std::uint32_t HighestLineNumber = 65529;
constexpr std::uint32_t AddressSpaceEnd = 0x10000;
constexpr char EndOfFileMark = '\x1A';

std::string HexAddress(std::uint32_t value) {
    std::string text = "&H";
    for (int shift = 12; shift >= 0; shift -= 4) text += HexDigits[(value >> shift) & 15];
    return text;
}

std::string ByteName(unsigned char byte) {
    return std::string("0x") + HexDigits[byte >> 4] + HexDigits[byte & 15];
}

// What a byte outside strings stands for in a tokenized program.
std::string StrayMeaning(unsigned char byte) {
    if (byte == 0xFF) return "a function's prefix";
    if (byte < 0x80) return "the start of a constant";
    const std::string_view name = KeywordNames[byte - 0x80];
    if (name.empty()) return "a keyword's code";
    return "the keyword " + std::string(name);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// What the lines of a listing make: the crunched text of each line number
// that has one, and the first thing wrong.
class Tokenizer {
  public:
    explicit Tokenizer(const TokenizeOptions& options) : options_(options) {}

    enum class Step { Next, End, Failed };

    // One line of the listing, without its line feed.
    Step Line(std::string_view line) {
        ++lineIndex_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // SAVE "X",A ends the file with the end-of-file mark, and a disk
        // file may be padded with it after that.
        if (!line.empty() && line.front() == EndOfFileMark) return Step::End;
        std::size_t at = 0;
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at == line.size()) return Step::Next;  // MSX-BASIC ignores an empty line
        if (std::memchr(line.data(), '\0', line.size()) != nullptr)
            return Fail("a byte 0, which no program line can hold");
        if (line[at] < '0' || line[at] > '9')
            return Fail("no line number at its start (Direct statement in file)");
        std::uint32_t number = 0;
        for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at)
            if (number <= HighestLineNumber)
                number = number * 10 + static_cast<unsigned>(line[at] - '0');
        if (number > HighestLineNumber)
            return Fail("its line number is above " + std::to_string(HighestLineNumber) +
                        ", the highest there is");
        // The cruncher drops the one blank that LIST writes after the number.
        if (at < line.size() && line[at] == ' ') ++at;
        const std::string_view text = line.substr(at);
        if (number >= lines_.size()) lines_.resize(number + 1);
        std::string& stored = lines_[number];
        if (text.find_first_not_of(' ') == std::string_view::npos) {
            // A number alone deletes its line, and is an error where there is none.
            if (stored.empty())
                return Fail("nothing follows its number " + std::to_string(number) +
                            ", and no line " + std::to_string(number) +
                            " comes before it to delete (Undefined line number)");
            bytes_ -= LineBytes(stored);
            stored.clear();
            stored.shrink_to_fit();
            return Step::Next;
        }
        const std::size_t before = stored.empty() ? 0 : LineBytes(stored);
        const CrunchFault fault = CrunchLine(text, stored);
        if (fault.kind != CrunchFault::None) return Fail(Describe(fault, text));
        bytes_ += LineBytes(stored) - before;
        return Step::Next;
    }

    TokenizeResult Failed() { return std::move(result_); }

    // The program of the lines read.
    TokenizeResult Finish() {
        const std::uint64_t size = bytes_ + 2;  // and the zero link
        if (options_.base + size > AddressSpaceEnd) {
            result_.error = "the program takes " + std::to_string(size) + " bytes from " +
                            HexAddress(options_.base) + ", more than there are up to &HFFFF" +
                            " (Out of memory)";
            return std::move(result_);
        }
        std::string& out = result_.program;
        out.reserve(static_cast<std::size_t>(size) + 1);
        out += '\xFF';
        std::uint32_t address = options_.base;
        for (std::uint32_t number = 0; number < lines_.size(); ++number) {
            const std::string& text = lines_[number];
            if (text.empty()) continue;
            address += static_cast<std::uint32_t>(LineBytes(text));
            out += static_cast<char>(address & 0xFF);
            out += static_cast<char>(address >> 8);
            out += static_cast<char>(number & 0xFF);
            out += static_cast<char>(number >> 8);
            out += text;
            out += '\0';
        }
        out.append(2, '\0');
        return std::move(result_);
    }

  private:
    // A line in memory: its link and number, its text and the 0 that ends it.
    static std::size_t LineBytes(const std::string& text) { return 4 + text.size() + 1; }

    Step Fail(std::string error) {
        result_.error = std::move(error);
        result_.errorLine = lineIndex_;
        return Step::Failed;
    }

    static std::string Describe(const CrunchFault& fault, std::string_view text) {
        const std::string_view at = text.substr(fault.begin, fault.end - fault.begin);
        switch (fault.kind) {
            case CrunchFault::Overflow:
                if (!at.empty() && at.front() == '&')
                    return "Overflow: " + std::string(at) + " is above &HFFFF";
                if (!at.empty() && at.back() == '%')
                    return "Overflow: " + std::string(at) + " is above 32767";
                return "Overflow: " + std::string(at) + " is too large for a number";
            case CrunchFault::LineNumberTooLarge:
                return "the line number " + std::string(at) + " is above " +
                       std::to_string(HighestLineNumber) + ", the highest there is";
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

    const TokenizeOptions& options_;
    std::vector<std::string> lines_;  // by line number, up to the highest yet; empty: none
    std::uint64_t bytes_ = 0;         // what the lines take in memory
    std::int64_t lineIndex_ = 0;
    TokenizeResult result_;
};

}  // namespace

std::string TokenizeResult::Message() const {
    if (errorLine == 0) return error;
    return "line " + std::to_string(errorLine) + ": " + error;
}

TokenizeResult TokenizeListing(BufferedFile& listing, const TokenizeOptions& options) {
    Tokenizer tokenizer(options);
    std::string line;
    for (;;) {
        line.clear();
        const bool ended =
            listing.ReadThrough([&line](const unsigned char* begin, const unsigned char* end) {
                const void* lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
                const auto* stop = lf != nullptr ? static_cast<const unsigned char*>(lf) : end;
                line.append(reinterpret_cast<const char*>(begin),
                            static_cast<std::size_t>(stop - begin));
                return stop;
            });
        if (!ended && line.empty()) break;
        const Tokenizer::Step step = tokenizer.Line(line);
        if (step == Tokenizer::Step::Failed) return tokenizer.Failed();
        if (step == Tokenizer::Step::End || !ended) break;
    }
    if (listing.ReadFailed()) {
        TokenizeResult failed;
        failed.error = "the listing could not be read to its end";
        return failed;
    }
    return tokenizer.Finish();
}

TokenizeResult TokenizeListing(std::string_view listing, const TokenizeOptions& options) {
    BufferedFile file = BufferedFile::OverBytes(listing);
    return TokenizeListing(file, options);
}

}  // namespace quillon
