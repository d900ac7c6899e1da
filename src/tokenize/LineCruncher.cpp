#include "LineCruncher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "KeywordCodes.h"
#include "NumericConstant.h"
#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

// What a character outside strings, comments and DATA asks of the cruncher.
enum class CharClass : std::uint8_t {
    Letter,
    Single,  // one byte for it (itself, an operator's code, PRINT for ?); ends a name
    Digit,
    Point,
    Quote,
    Apostrophe,  // a comment: codes::ApostropheForm
    Underscore,  // CALL's short form
    Ampersand,
    Graphic,  // the prefix of a graphic character, which the next byte completes
    Stray,    // would start a constant or be a keyword to the decoder
};

struct Classes {
    std::array<CharClass, 256> of{};
    std::array<char, 256> single{};  // the byte of a Single
    // A Single after which digits are no longer line numbers: a colon and
    // PRINT. An operator leaves a list of them going (GOTO-789, LIST 10-20,
    // IF ERL=100), and so do blanks and commas.
    std::array<bool, 256> endsLineNumbers{};

    constexpr Classes() {
        for (int c = 0; c < 256; ++c) {
            of[static_cast<std::size_t>(c)] = CharClass::Single;
            single[static_cast<std::size_t>(c)] = static_cast<char>(c);
        }
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = of[c + 'a' - 'A'] = CharClass::Letter;
        for (int c = '0'; c <= '9'; ++c) of[c] = CharClass::Digit;
        of['.'] = CharClass::Point;
        of['"'] = CharClass::Quote;
        of['\''] = CharClass::Apostrophe;
        of['_'] = CharClass::Underscore;
        of['&'] = CharClass::Ampersand;
        of[codes::GraphicPrefix] = CharClass::Graphic;
        single[codes::PrintShortForm] = static_cast<char>(codes::Print);
        endsLineNumbers[codes::PrintShortForm] = endsLineNumbers[codes::Colon] = true;
        for (const codes::SignOperator& op : codes::SignOperators)
            single[static_cast<unsigned char>(op.sign)] = static_cast<char>(op.code);
        // The line's end, the constant prefixes that take bytes after them,
        // the codes of the digits 0 to 9 and of 10 (which LIST writes as
        // 10), and every byte from the first keyword's code up, which the
        // decoder reads as a keyword's code: stored as they stand, they would
        // read back as something else (GOTO, the digit 9 and 100 lists as
        // GOTO 9100), swallow the bytes after them (the line's end among
        // them), or make a comment or DATA of the rest of the line. The ROM's
        // cruncher is thought to copy them as they are and so to break the
        // line the same way; an error is the sound form of that.
        of[codes::EndOfLine] = CharClass::Stray;
        for (int c = 0; c < 256; ++c)
            if (codes::PayloadLength(static_cast<std::uint8_t>(c)) > 0)
                of[static_cast<std::size_t>(c)] = CharClass::Stray;
        for (int c = codes::FirstDigit; c <= codes::Ten; ++c)
            of[static_cast<std::size_t>(c)] = CharClass::Stray;
        for (int c = codes::FirstCode; c <= 0xFF; ++c)
            of[static_cast<std::size_t>(c)] = CharClass::Stray;
    }
};
constexpr Classes Chars{};

// What a keyword's first byte asks of the cruncher after it.
enum class AfterKeyword : std::uint8_t {
    Nothing,
    LineNumbers,  // digits are line numbers
    Function,     // codes::FunctionPrefix: the function's code follows
    Else,         // line numbers too, behind a statement separator
    Rem,
    Data,
    Call,
};

constexpr std::array<AfterKeyword, 256> AfterKeywords = [] {
    std::array<AfterKeyword, 256> after{};
    for (const codes::LineNumberKeyword& keyword : codes::LineNumberKeywords)
        after[keyword.code] = AfterKeyword::LineNumbers;
    after[codes::FunctionPrefix] = AfterKeyword::Function;
    after[codes::Else] = AfterKeyword::Else;
    after[codes::Rem] = AfterKeyword::Rem;
    after[codes::Data] = AfterKeyword::Data;
    after[codes::Call] = AfterKeyword::Call;
    return after;
}();

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Where reading and writing stand. The loop keeps them in local variables:
// a byte written through o could otherwise be one of them to the compiler,
// which would store and load them around every byte.
struct At {
    const char* p;  // the next character to read
    char* o;        // where the next byte goes
};

// The end of a DATA statement: a colon outside quotes, or the line's end.
const char* DataEnd(const char* p, const char* end) {
    for (;;) {
        const auto n = static_cast<std::size_t>(end - p);
        const char* colon = static_cast<const char*>(std::memchr(p, ':', n));
        const char* const to = colon != nullptr ? colon : end;
        const void* quote = std::memchr(p, '"', static_cast<std::size_t>(to - p));
        if (quote == nullptr) return to;
        // A string: the colon looked for comes after its closing quote.
        const char* const open = static_cast<const char*>(quote) + 1;
        const void* close = std::memchr(open, '"', static_cast<std::size_t>(end - open));
        if (close == nullptr) return end;
        p = static_cast<const char*>(close) + 1;
    }
}

// One character of text makes at most 4.5 bytes (1# and 1D: a digit and a
// mark make a double's nine), so a line of up to this many characters never
// grows past the limit: its bytes are written without a check of their count.
constexpr std::size_t UncheckedLength = MaxCrunchedLine * 2 / 9;

class Cruncher {
  public:
    // open: text is the start of a line, its end not yet known (Run<.., open>).
    Cruncher(std::string_view text, bool padded, bool open = false)
        : begin_(text.data()),
          end_(text.data() + text.size()),
          stop_(!open                     ? end_
                : text.size() > LookAhead ? end_ - LookAhead
                                          : begin_),
          padded_(padded) {}

    // With recordSteps, where each step began goes to steps. Without checked,
    // the text is at most UncheckedLength long. With open, the text is the
    // start of a line, the rest of which is not known: the steps that its
    // last LookAhead characters could change are not taken, nor one that
    // reaches among them; a fault before them is the line's whatever
    // follows, and none is told where a step was not taken.
    template <bool checked, bool recordSteps = false, bool open = false>
    CrunchFault Run(std::string& out, std::vector<CrunchStep>* steps = nullptr) {
        static_assert(checked || !open);
        const KeywordCodes& keywords = KeywordCodes::Table();
        const char* const end = end_;
        const char* const stop = open ? stop_ : end_;
        char* const limit = buffer_ + MaxCrunchedLine;
        const bool padded = padded_;
        At at{begin_, buffer_};
        bool name = false;         // the last character was a name's letter or digit
        bool lineNumbers = false;  // digits are line numbers
        while (at.p < stop) {
            if constexpr (checked)
                if (at.o > limit) return TooLong();
            if constexpr (recordSteps)
                steps->push_back({static_cast<std::uint32_t>(at.p - begin_),
                                  static_cast<std::uint32_t>(at.o - buffer_)});
            const char c = *at.p;
            const CharClass kind = Chars.of[static_cast<unsigned char>(c)];
            // The common classes by tests that the processor predicts from
            // the ones before, the rest by the switch.
            if (kind == CharClass::Single) {
                *at.o++ = Chars.single[static_cast<unsigned char>(c)];
                ++at.p;
                name = false;
                lineNumbers = lineNumbers && !Chars.endsLineNumbers[static_cast<unsigned char>(c)];
                continue;
            }
            if (kind == CharClass::Letter) {
                const KeywordCodes::Match m =
                    keywords.At(reinterpret_cast<const unsigned char*>(at.p),
                                static_cast<std::size_t>(end - at.p), padded);
                if (m.length == 0) {
                    // A letter that begins no keyword is part of a name;
                    // digits after it belong to the name too (A34).
                    *at.o++ = Upper(c);
                    ++at.p;
                    name = true;
                    lineNumbers = false;
                    continue;
                }
                at.p += m.length;
                name = false;
                const char code = static_cast<char>(m.code[0]);
                const AfterKeyword after = AfterKeywords[m.code[0]];
                if (after <= AfterKeyword::LineNumbers) {
                    *at.o++ = code;
                    lineNumbers = after == AfterKeyword::LineNumbers;
                    continue;
                }
                lineNumbers = false;
                switch (after) {
                    case AfterKeyword::Nothing:
                    case AfterKeyword::LineNumbers: break;
                    case AfterKeyword::Function:
                        at.o[0] = code;
                        at.o[1] = static_cast<char>(m.code[1]);
                        at.o += 2;
                        break;
                    case AfterKeyword::Else:
                        at.o = std::copy(codes::ElseForm.begin(), codes::ElseForm.end(), at.o);
                        lineNumbers = true;
                        break;
                    case AfterKeyword::Rem:
                        *at.o++ = code;
                        if (!Copy<checked>(at, end, limit)) return fault_;
                        break;
                    case AfterKeyword::Data:
                        *at.o++ = code;
                        if (!Copy<checked>(at, DataEnd(at.p, end), limit)) return fault_;
                        break;
                    case AfterKeyword::Call:
                        *at.o++ = code;
                        if (!CallName<checked>(at, end, limit)) return fault_;
                        break;
                }
                continue;
            }
            if (kind == CharClass::Digit) {
                if (name) {
                    *at.o++ = c;
                    ++at.p;
                } else if (lineNumbers) {
                    if (!Constant(at, end, CrunchLineNumber, CrunchFault::LineNumberTooLarge))
                        return fault_;
                } else if (const char* next = CrunchShortInteger(at.p, end, at.o)) {
                    at.p = next;
                } else if (!Constant(at, end, CrunchDecimalConstant, CrunchFault::Overflow, true)) {
                    return fault_;
                }
                continue;
            }
            switch (kind) {
                case CharClass::Letter:
                case CharClass::Single:
                case CharClass::Digit: break;
                case CharClass::Point:
                    name = false;
                    if (at.p + 1 < end &&
                        Chars.of[static_cast<unsigned char>(at.p[1])] == CharClass::Digit) {
                        if (!Constant(at, end, CrunchDecimalConstant, CrunchFault::Overflow, true))
                            return fault_;
                    } else {
                        *at.o++ = c;
                        ++at.p;
                    }
                    break;
                case CharClass::Quote: {
                    // A string, quotes included, kept byte for byte; an
                    // unclosed one runs to the end of the line.
                    name = false;
                    const void* close =
                        std::memchr(at.p + 1, '"', static_cast<std::size_t>(end - at.p - 1));
                    if (!Copy<checked>(at,
                                       close != nullptr ? static_cast<const char*>(close) + 1 : end,
                                       limit))
                        return fault_;
                    break;
                }
                case CharClass::Apostrophe:
                    // A comment: the rest of the line as it stands.
                    at.o =
                        std::copy(codes::ApostropheForm.begin(), codes::ApostropheForm.end(), at.o);
                    ++at.p;
                    if (!Copy<checked>(at, end, limit)) return fault_;
                    break;
                case CharClass::Underscore:
                    *at.o++ = c;
                    ++at.p;
                    if (!CallName<checked>(at, end, limit)) return fault_;
                    name = false;
                    lineNumbers = false;
                    break;
                case CharClass::Ampersand: {
                    name = false;
                    const char radix = at.p + 1 < end ? Upper(at.p[1]) : '\0';
                    if (radix == 'H' || radix == 'O') {
                        if (!Constant(at, end, CrunchRadixConstant, CrunchFault::Overflow))
                            return fault_;
                    } else {  // &B and the rest stay text
                        *at.o++ = c;
                        ++at.p;
                    }
                    break;
                }
                case CharClass::Graphic:
                    *at.o++ = c;
                    ++at.p;
                    if (at.p < end && *at.p >= codes::FirstGraphicCode &&
                        *at.p <= codes::LastGraphicCode)
                        *at.o++ = *at.p++;
                    name = false;
                    break;
                case CharClass::Stray: return Fault(CrunchFault::StrayByte, at.p, at.p + 1);
            }
        }
        if constexpr (open) return {};
        if (at.o > limit) return TooLong();
        out.assign(buffer_, at.o);
        return {};
    }

    // What Run<.., open> leaves of the text: the characters that a keyword's
    // name, or the test for ELSE after a constant, can reach beyond a step's
    // start, with room to spare.
    static constexpr std::size_t LookAhead = 16;

  private:
    // mendable: more text after the constant can take its overflow away,
    // as D-80 after 99...9 can; more digits of &H or of a line number never do.
    template <typename Read>
    bool Constant(At& at, const char* end, Read read, CrunchFault::Kind overflow,
                  bool mendable = false) {
        const ConstantEnd e = read(at.p, end, at.o);
        if (e.overflow) {
            // At the start of a line, a constant that runs into its last
            // characters may still change: a mendable one may lose its
            // overflow; another only grows, and is told once it is longer
            // than a message quotes of it.
            constexpr std::ptrdiff_t Quoted = 64;
            if (e.next > stop_ && (mendable || (e.next == end_ && e.next - at.p <= Quoted))) {
                fault_ = {};
            } else {
                Fault(overflow, at.p, e.next);
            }
            return false;
        }
        at = {e.next, e.out};
        return true;
    }

    // Copies [at.p, to) as it stands.
    template <bool checked>
    bool Copy(At& at, const char* to, const char* limit) {
        const std::ptrdiff_t n = to - at.p;
        if (checked && n > limit - at.o) {
            TooLong();
            return false;
        }
        std::memcpy(at.o, at.p, static_cast<std::size_t>(n));
        at = {to, at.o + n};
        return true;
    }

    // After CALL or "_", the statement's name in upper case, up to the
    // parenthesis of its arguments or the statement's end; keywords in it
    // stay text (_TURBO ON), as real programs show. The arguments are
    // crunched as any others. A quote or an apostrophe before any
    // parenthesis is taken to end the name too, as a string or a comment
    // (no real program shows what the ROM does there).
    template <bool checked>
    bool CallName(At& at, const char* end, const char* limit) {
        for (; at.p < end; ++at.p) {
            const char c = *at.p;
            if (c == '(' || c == ':' || c == '"' || c == '\'') break;
            if (Chars.of[static_cast<unsigned char>(c)] == CharClass::Stray) {
                Fault(CrunchFault::StrayByte, at.p, at.p + 1);
                return false;
            }
            if (checked && at.o > limit) {
                TooLong();
                return false;
            }
            *at.o++ = Upper(c);
        }
        return true;
    }

    CrunchFault Fault(CrunchFault::Kind kind, const char* from, const char* to) {
        fault_.kind = kind;
        fault_.begin = static_cast<std::size_t>(from - begin_);
        fault_.end = static_cast<std::size_t>(to - begin_);
        return fault_;
    }
    CrunchFault TooLong() { return Fault(CrunchFault::LineTooLong, begin_, end_); }

    const char* const begin_;
    const char* const end_;
    const char* const stop_;  // where Run<.., open> takes no more steps
    const bool padded_;
    CrunchFault fault_;
    // One step writes at most a constant, or ELSE's two bytes, past the limit.
    char buffer_[MaxCrunchedLine + 2 * codes::MaxConstantBytes];
};

}  // namespace

CrunchFault CrunchLine(std::string_view text, std::string& out, bool padded) {
    Cruncher cruncher(text, padded);
    if (text.size() <= UncheckedLength) return cruncher.Run<false>(out);
    return cruncher.Run<true>(out);
}

CrunchFault CrunchLineStart(std::string_view start) {
    Cruncher cruncher(start, false, true);
    std::string unused;
    return cruncher.Run<true, false, true>(unused);
}

CrunchFault CrunchLine(std::string_view text, std::string& out, std::vector<CrunchStep>& steps) {
    steps.clear();
    Cruncher cruncher(text, false);
    return cruncher.Run<true, true>(out, &steps);
}

}  // namespace quillon
