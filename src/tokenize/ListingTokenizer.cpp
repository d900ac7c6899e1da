#include "ListingTokenizer.h"

#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CrunchFaultText.h"
#include "LineCruncher.h"
#include "keywords/ProgramCodes.h"
#include "shared/AsciiText.h"
#include "shared/FindingLine.h"
#include "shared/ProgramKind.h"

namespace quillon {

namespace {

constexpr std::uint32_t AddressSpaceEnd = 0x10000;
constexpr char EndOfFileMark = '\x1A';

std::string HexAddress(std::uint32_t value) {
    std::string text = "&H";
    for (int shift = 12; shift >= 0; shift -= 4) text += HexDigits[(value >> shift) & 15];
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Text of blanks only, after a line number: MSX-BASIC takes the line for empty.
bool IsBlankText(std::string_view text) {
    for (const char c : text)
        if (c != ' ') return false;
    return true;
}

// The first line feed in [p, end), or end; zero is set when a byte 0 comes
// before it. Most lines are short: sixteen bytes at a time where SSE2 is
// there, with no call per line.
const unsigned char* FindLineFeed(const unsigned char* p, const unsigned char* end, bool& zero) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        const auto nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul)));
        if (lfs != 0) {
            const unsigned first = lfs & (0u - lfs);
            zero = zero || (nuls & (first - 1)) != 0;
            return p + std::countr_zero(lfs);
        }
        zero = zero || nuls != 0;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n') return p;
        zero = zero || *p == 0;
    }
    return end;
}

// What the lines of a listing make: the crunched text of each line number
// that has one, and the first thing wrong.
class Tokenizer {
  public:
    explicit Tokenizer(const TokenizeOptions& options) : options_(options) {}

    enum class Step { Next, End, Failed };

    // One line of the listing, without its line feed, followed in memory by
    // CrunchPadding readable bytes; zero tells whether it holds a byte 0.
    // With whole false, line is the start of a line whose end is still to
    // come, read so that a long line is refused as soon as it shows a fault
    // and not held whole: Failed when it is wrong whatever follows, End when
    // it begins with the end-of-file mark, and otherwise Next, the line to
    // be read again once it is whole.
    Step Line(std::string_view line, bool zero, bool whole = true) {
        const std::int64_t index = lineIndex_ + 1;
        if (whole) lineIndex_ = index;
        const char* p = line.data();
        const char* end = p + line.size();
        if (whole && p < end && end[-1] == '\r') --end;
        // SAVE "X",A ends the file with the end-of-file mark, and a disk
        // file may be padded with it after that. One inside a line is a byte
        // of the line: a string may hold it, and its program lists it so.
        if (p < end && *p == EndOfFileMark) return Step::End;
        while (p < end && IsBlank(*p)) ++p;
        if (p == end) return Step::Next;  // MSX-BASIC ignores an empty line
        // The byte at end is no digit: the line's CR or LF, or the padding.
        const char* const digits = p;
        std::uint32_t number = 0;
        for (; IsDigit(*p); ++p)
            if (number <= codes::HighestLineNumber)
                number = number * 10 + static_cast<unsigned>(*p - '0');
        if (!whole && p == end && number <= codes::HighestLineNumber) return Step::Next;
        const std::int64_t basic = p > digits && number <= codes::HighestLineNumber
                                       ? static_cast<std::int64_t>(number)
                                       : -1;
        if (zero) return Fail(index, basic, "a byte 0, which no program line can hold");
        if (p == digits)
            return Fail(index, -1, "no line number at its start (Direct statement in file)");
        // Line 0 is taken as any other, as the ROM's line-number reader
        // takes it (not seen in a real program).
        if (number > codes::HighestLineNumber)
            return Fail(index, -1,
                        "the line number " + QuotedInMessage(std::string_view(digits, p - digits)) +
                            " is above " + std::to_string(codes::HighestLineNumber) +
                            ", the highest there is");
        // The cruncher drops the one blank that LIST writes after the number.
        if (p < end && *p == ' ') ++p;
        const std::string_view text(p, static_cast<std::size_t>(end - p));
        if (!whole) {
            if (IsBlankText(text)) return Step::Next;
            const CrunchFault fault = CrunchLineStart(text);
            if (fault.kind != CrunchFault::None)
                return Fail(index, basic, CrunchFaultText(fault, text));
            return Step::Next;
        }
        if (number >= lines_.size()) lines_.resize(number + 1);
        std::string& stored = lines_[number];
        const std::size_t before = stored.size();
        if (IsBlankText(text)) {
            // A number alone deletes its line, and is an error where there is
            // none, as typed. A number and blanks is taken to be alone too:
            // the screen editor drops blanks at a line's end before the
            // cruncher sees it, so a typed line never shows which it is.
            if (before == 0)
                return Fail(index, basic,
                            "nothing follows the line number, and no line " +
                                std::to_string(number) +
                                " comes before it to delete (Undefined line number)");
            bytes_ -= LineBytes(before);
            stored.clear();
            stored.shrink_to_fit();
            return Step::Next;
        }
        const CrunchFault fault = CrunchLine(text, stored, true);
        if (fault.kind != CrunchFault::None)
            return Fail(index, basic, CrunchFaultText(fault, text));
        bytes_ += LineBytes(stored.size()) - (before == 0 ? 0 : LineBytes(before));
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
        out += static_cast<char>(TokenizedFileMark);
        std::uint32_t address = options_.base;
        for (std::uint32_t number = 0; number < lines_.size(); ++number) {
            const std::string& text = lines_[number];
            if (text.empty()) continue;
            address += static_cast<std::uint32_t>(LineBytes(text.size()));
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
    static std::size_t LineBytes(std::size_t text) { return 4 + text + 1; }

    Step Fail(std::int64_t line, std::int64_t basicLine, std::string error) {
        result_.error = std::move(error);
        result_.errorLine = line;
        result_.basicLine = basicLine;
        return Step::Failed;
    }

    const TokenizeOptions& options_;
    std::vector<std::string> lines_;  // by line number, up to the highest yet; empty: none
    std::uint64_t bytes_ = 0;         // what the lines take in memory
    std::int64_t lineIndex_ = 0;
    TokenizeResult result_;
};

}  // namespace

std::string TokenizeResult::Message(std::string_view file) const {
    return FindingLine(file, {basicLine, errorLine}, error);
}

TokenizeResult TokenizeListing(BufferedFile& listing, const TokenizeOptions& options) {
    Tokenizer tokenizer(options);
    // A line that goes on past a block is held here.
    constexpr std::size_t FirstCheck = 4096;
    std::string line;
    std::size_t nextCheck = FirstCheck;
    bool zero = false;
    for (;;) {
        const bool more = listing.HasMore();
        const unsigned char* const begin = listing.Ahead();
        const unsigned char* const end = listing.AheadEnd();
        const unsigned char* const lf = more ? FindLineFeed(begin, end, zero) : end;
        std::string_view text;
        if (more && lf != end && line.empty() &&
            static_cast<std::size_t>(end - lf) >= CrunchPadding) {
            // The whole line is in the block, with bytes after it to read
            // ahead into: it is read where it stands.
            text = std::string_view(reinterpret_cast<const char*>(begin),
                                    static_cast<std::size_t>(lf - begin));
        } else {
            if (more)
                line.append(reinterpret_cast<const char*>(begin),
                            static_cast<std::size_t>(lf - begin));
            if (more && lf == end) {  // the line goes on in the next block
                listing.Skip(end);
                if (line.size() < nextCheck) continue;
                // A long line: what its start shows, which refuses most of
                // them long before their end. Checked at twice the length of
                // the time before, the line is read the same few times over.
                const std::size_t length = line.size();
                line.append(CrunchPadding, '\0');
                const Tokenizer::Step start =
                    tokenizer.Line(std::string_view(line).substr(0, length), zero, false);
                line.resize(length);
                if (start == Tokenizer::Step::Failed) return tokenizer.Failed();
                if (start == Tokenizer::Step::End) break;
                nextCheck = 2 * length;
                continue;
            }
            if (!more && line.empty()) break;
            const std::size_t length = line.size();
            line.append(CrunchPadding, '\0');
            text = std::string_view(line).substr(0, length);
        }
        if (more) listing.Skip(lf + 1);
        const Tokenizer::Step step = tokenizer.Line(text, zero);
        if (step == Tokenizer::Step::Failed) return tokenizer.Failed();
        if (step == Tokenizer::Step::End || !more) break;
        line.clear();
        nextCheck = FirstCheck;
        zero = false;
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
