#include "LineCruncher.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "KeywordCodes.h"
#include "NumericConstant.h"

namespace quillon {

namespace {

constexpr char DataToken = '\x84';
constexpr char RemToken = '\x8F';
constexpr char ElseToken = '\xA1';
constexpr char CallToken = '\xCA';
constexpr char PrintToken = '\x91';
constexpr char ApostropheToken = '\xE6';
// A graphic character (codes 0 to 31) is 0x01 and the code plus 0x40.
constexpr int GraphicPrefix = 0x01;

// What a character outside strings, comments and DATA asks of the cruncher.
enum class CharClass : std::uint8_t {
    Plain,  // itself, and it ends a name
    Letter,
    Digit,
    Point,
    Quote,
    Colon,
    Question,    // PRINT
    Apostrophe,  // a comment: ":", REM and 0xE6
    Underscore,  // CALL's short form
    Ampersand,
    Graphic,   // the prefix of a graphic character, which the next byte completes
    Operator,  // a one-character keyword
    Stray,     // would start a constant or be a keyword to the decoder
};

struct Classes {
    std::array<CharClass, 256> of{};
    std::array<std::uint8_t, 256> operatorCode{};

    constexpr Classes() {
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = of[c + 'a' - 'A'] = CharClass::Letter;
        for (int c = '0'; c <= '9'; ++c) of[c] = CharClass::Digit;
        of['.'] = CharClass::Point;
        of['"'] = CharClass::Quote;
        of[':'] = CharClass::Colon;
        of['?'] = CharClass::Question;
        of['\''] = CharClass::Apostrophe;
        of['_'] = CharClass::Underscore;
        of['&'] = CharClass::Ampersand;
        of[GraphicPrefix] = CharClass::Graphic;
        constexpr struct {
            char c;
            std::uint8_t code;
        } operators[] = {{'>', 0xEE}, {'=', 0xEF}, {'<', 0xF0}, {'+', 0xF1}, {'-', 0xF2},
                         {'*', 0xF3}, {'/', 0xF4}, {'^', 0xF5}, {'\\', 0xFC}};
        for (const auto& op : operators) {
            of[static_cast<unsigned char>(op.c)] = CharClass::Operator;
            operatorCode[static_cast<unsigned char>(op.c)] = op.code;
        }
        // The constant prefixes that take bytes after them, and every byte
        // from 0x80 up, which the decoder reads as a keyword's code: stored
        // as they stand, they would swallow the bytes after them (the line's
        // end among them), or make a comment or DATA of the rest of the line,
        // when the program is read.
        for (const int c : {0x00, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x1C, 0x1D, 0x1F})
            of[static_cast<std::size_t>(c)] = CharClass::Stray;
        for (int c = 0x80; c <= 0xFF; ++c) of[static_cast<std::size_t>(c)] = CharClass::Stray;
    }
};
constexpr Classes Chars{};

// The keywords after which digits are line numbers, as the ROM's table of
// them lists them: RESTORE, AUTO, RENUM, DELETE, RESUME, ERL, ELSE, RUN,
// LIST, LLIST, GOTO, RETURN, THEN and GOSUB.
constexpr std::array<bool, 256> TakesLineNumbers = [] {
    std::array<bool, 256> takes{};
    for (const int code :
         {0x8C, 0xA9, 0xAA, 0xA8, 0xA7, 0xE1, 0xA1, 0x8A, 0x93, 0x9E, 0x89, 0x8E, 0xDA, 0x8D})
        takes[static_cast<std::size_t>(code)] = true;
    return takes;
}();

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

class Cruncher {
  public:
    explicit Cruncher(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    CrunchFault Run(std::string& out) {
        while (p_ < end_) {
            if (o_ > limit_) return TooLong();
            const char c = *p_;
            switch (Chars.of[static_cast<unsigned char>(c)]) {
                case CharClass::Plain:
                    *o_++ = c;
                    ++p_;
                    name_ = false;
                    break;
                case CharClass::Letter:
                    if (!Keyword()) {
                        // A letter that begins no keyword is part of a name;
                        // digits after it belong to the name too (A34).
                        *o_++ = Upper(c);
                        ++p_;
                        name_ = true;
                        lineNumbers_ = false;
                    } else if (fault_.kind != CrunchFault::None) {
                        return fault_;
                    }
                    break;
                case CharClass::Digit:
                    if (name_) {
                        *o_++ = c;
                        ++p_;
                    } else if (!Constant(lineNumbers_ ? CrunchLineNumber : CrunchDecimalConstant,
                                         lineNumbers_ ? CrunchFault::LineNumberTooLarge
                                                      : CrunchFault::Overflow)) {
                        return fault_;
                    }
                    break;
                case CharClass::Point:
                    if (p_ + 1 < end_ &&
                        Chars.of[static_cast<unsigned char>(p_[1])] == CharClass::Digit) {
                        if (!Constant(CrunchDecimalConstant, CrunchFault::Overflow)) return fault_;
                    } else {
                        *o_++ = c;
                        ++p_;
                        name_ = false;
                    }
                    break;
                case CharClass::Quote:
                    name_ = false;
                    if (!String()) return fault_;
                    break;
                case CharClass::Colon:
                    *o_++ = c;
                    ++p_;
                    name_ = false;
                    lineNumbers_ = false;
                    break;
                case CharClass::Question:
                    *o_++ = PrintToken;
                    ++p_;
                    name_ = false;
                    lineNumbers_ = false;
                    break;
                case CharClass::Apostrophe:
                    *o_++ = ':';
                    *o_++ = RemToken;
                    *o_++ = ApostropheToken;
                    ++p_;
                    if (!Rest()) return fault_;
                    break;
                case CharClass::Underscore:
                    *o_++ = c;
                    ++p_;
                    if (!CallName()) return fault_;
                    break;
                case CharClass::Ampersand: {
                    const char kind = p_ + 1 < end_ ? Upper(p_[1]) : '\0';
                    if (kind == 'H' || kind == 'O') {
                        if (!Constant(CrunchRadixConstant, CrunchFault::Overflow)) return fault_;
                    } else {  // &B and the rest stay text
                        *o_++ = c;
                        ++p_;
                        name_ = false;
                    }
                    break;
                }
                case CharClass::Graphic:
                    *o_++ = c;
                    ++p_;
                    if (p_ < end_ && *p_ >= 0x40 && *p_ <= 0x5F) *o_++ = *p_++;
                    name_ = false;
                    break;
                case CharClass::Operator:
                    // An operator leaves a list of line numbers going: GOTO-789,
                    // LIST 10-20, IF ERL=100.
                    *o_++ = static_cast<char>(Chars.operatorCode[static_cast<unsigned char>(c)]);
                    ++p_;
                    name_ = false;
                    break;
                case CharClass::Stray: return Fault(CrunchFault::StrayByte, p_, p_ + 1);
            }
        }
        if (o_ - buffer_ > static_cast<std::ptrdiff_t>(MaxCrunchedLine)) return TooLong();
        out.assign(buffer_, o_);
        return {};
    }

  private:
    // The keyword at p_, written with what it starts; false when there is none.
    bool Keyword() {
        const KeywordCodes::Match m = KeywordCodes::Table().At(
            reinterpret_cast<const unsigned char*>(p_), static_cast<std::size_t>(end_ - p_));
        if (m.length == 0) return false;
        p_ += m.length;
        name_ = false;
        const char code = static_cast<char>(m.code[0]);
        if (m.codeLength == 2) {
            *o_++ = code;
            *o_++ = static_cast<char>(m.code[1]);
            lineNumbers_ = false;
            return true;
        }
        // MSX-BASIC stores ELSE behind a statement separator.
        if (code == ElseToken) *o_++ = ':';
        *o_++ = code;
        lineNumbers_ = TakesLineNumbers[static_cast<unsigned char>(code)];
        if (code == RemToken) {
            Rest();
        } else if (code == DataToken) {
            Data();
        } else if (code == CallToken) {
            CallName();
        }
        return true;
    }

    using ConstantReader = ConstantEnd (*)(const char*, const char*, char*);

    bool Constant(ConstantReader read, CrunchFault::Kind overflow) {
        const ConstantEnd e = read(p_, end_, o_);
        if (e.overflow) {
            Fault(overflow, p_, e.next);
            return false;
        }
        p_ = e.next;
        o_ = e.out;
        name_ = false;
        return true;
    }

    // Copies [p_, to) as it stands.
    bool Copy(const char* to) {
        const std::ptrdiff_t n = to - p_;
        if (n > limit_ - o_) {
            TooLong();
            return false;
        }
        std::memcpy(o_, p_, static_cast<std::size_t>(n));
        o_ += n;
        p_ = to;
        return true;
    }

    // A string, quotes included, kept byte for byte; an unclosed one runs to
    // the end of the line.
    bool String() {
        const void* close = std::memchr(p_ + 1, '"', static_cast<std::size_t>(end_ - p_ - 1));
        return Copy(close != nullptr ? static_cast<const char*>(close) + 1 : end_);
    }

    // After REM and the apostrophe, the rest of the line as it stands.
    bool Rest() { return Copy(end_); }

    // After DATA, the statement as it stands, up to a colon outside quotes.
    bool Data() {
        const char* q = p_;
        bool quoted = false;
        for (; q < end_ && (quoted || *q != ':'); ++q)
            if (*q == '"') quoted = !quoted;
        return Copy(q);
    }

    // After CALL or "_", the statement's name in upper case, up to the
    // parenthesis of its arguments or the statement's end; keywords in it
    // stay text (_TURBO ON). The arguments are crunched as any others, and a
    // string or a comment after the name as anywhere.
    bool CallName() {
        for (; p_ < end_; ++p_) {
            const char c = *p_;
            if (c == '(' || c == ':' || c == '"' || c == '\'') break;
            if (Chars.of[static_cast<unsigned char>(c)] == CharClass::Stray) {
                Fault(CrunchFault::StrayByte, p_, p_ + 1);
                return false;
            }
            if (o_ > limit_) {
                TooLong();
                return false;
            }
            *o_++ = Upper(c);
        }
        name_ = false;
        lineNumbers_ = false;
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
    const char* p_;
    const char* const end_;
    // One step writes at most a constant, or ELSE's two bytes, past the limit.
    char buffer_[MaxCrunchedLine + 2 * MaxConstantBytes];
    char* o_ = buffer_;
    char* const limit_ = buffer_ + MaxCrunchedLine;
    bool name_ = false;         // the last character was a name's letter or digit
    bool lineNumbers_ = false;  // digits are line numbers
    CrunchFault fault_;
};

}  // namespace

CrunchFault CrunchLine(std::string_view text, std::string& out) {
    Cruncher cruncher(text);
    return cruncher.Run(out);
}

}  // namespace quillon
