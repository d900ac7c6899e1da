#pragma once

// Reads the bytes MSX-BASIC stores for one program line (what its cruncher
// makes of the text after the line number) for the line numbers and the
// variable names in it. The tokenized program's lines and the crunched lines
// of an ASCII listing go through this one reader, so that both forms of a
// program give the same answers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "CrunchedBytes.h"

namespace quillon {

// A line number, as 0x0E and its word, or a line pointer, as 0x0D and the
// address of the line, which MSX-BASIC puts in place of the number once the
// line has been jumped to.
struct LineNumberRef {
    std::uint16_t value = 0;  // the line number, or the pointer's address
    bool pointer = false;
    JumpKind kind = JumpKind::Jump;
    std::uint8_t keyword = 0;  // the token it follows: GOTO is 0x89
    std::uint32_t at = 0;      // where its token stands among the line's bytes
};

// A variable's name as written: its letters and digits, the type mark after
// it, and whether a parenthesis follows (an array).
struct NameRef {
    const unsigned char* name = nullptr;  // letters, in either case, and digits
    std::uint32_t length = 0;
    char type = '\0';  // '$', '%', '!', '#' or '\0' for none
    bool array = false;
    std::uint32_t at = 0;   // where the name starts among the line's bytes
    std::uint32_t end = 0;  // and where it ends, its type mark included
};

// The letters of a DEFSTR, DEFINT, DEFSNG or DEFDBL statement: from to to.
struct LetterRange {
    std::uint8_t keyword = 0;  // the statement's token
    char from = 'A';
    char to = 'A';
};

// The zeros a reader puts after a line's bytes for ReadCrunchedLine, which
// reads up to 16 bytes past the line's end: a constant cut off there reads
// on as zeros, and the reader needs no test of the end.
inline constexpr std::size_t CrunchedLinePadding = 32;

// Reads the line whose bytes start at line up to the 0 that ends it outside
// its constants, and tells sink of each line number (sink.LineNumber), each
// variable name (sink.Name) and each DEFxxx range (sink.Letters); a sink
// that has AnyLineNumber hears of every 0x0E and 0x0D outside strings, DATA
// and comments too, jump or not (after AUTO, ERL, ON ERROR GOTO 0). At least
// 16 bytes must be readable after that 0, as after a program cut short: a
// constant's bytes are then read as zeros. Returns the byte after the 0, or
// null when the line holds invalid data (0xFF and a byte below 0x80), which
// the decoder refuses too.
//
// Strings, DATA up to a colon outside quotes, and comments (REM and the
// apostrophe, to the line's end) are skipped. Not names: the name of a CALL
// or "_" statement, a name after FN (a function), the letters of DEFxxx,
// INTERVAL (stored as INT, E, R and VAL), the first name after SET (SET
// PAGE), and AS and APPEND in OPEN, FIELD and NAME.
namespace crunched {

// The line's 0 ends a string that no quote closes: the C string functions
// stop at it. p is after the opening quote; the byte after the closing one.
inline const unsigned char* StringEnd(const unsigned char* p) {
    p += std::strcspn(reinterpret_cast<const char*>(p), "\"");
    return *p == '"' ? p + 1 : p;
}

// DATA up to a colon outside quotes, or the line's 0.
inline const unsigned char* DataEnd(const unsigned char* p) {
    for (;;) {
        p += std::strcspn(reinterpret_cast<const char*>(p), ":\"");
        if (*p != '"') return p;
        p = StringEnd(p + 1);
    }
}

// The reader of one line: what the statement read so far asks of the bytes
// that follow, and a step for each kind of byte. ReadCrunchedLine runs it.
template <typename Sink>
class LineReader {
  public:
    LineReader(const unsigned char* line, Sink& sink) : line_(line), sink_(sink) {}

    const unsigned char* Read() {
        const unsigned char* p = line_;
        for (;;) {
            if (on_ != OnList::Pending && !nameIsWord_ && !nameIsFunction_ && !callName_)
                p = SkipInert(p);
            const unsigned char c = *p++;
            switch (Bytes.of[c]) {
                case Byte::End: return p;
                case Byte::Plain: p = Plain(c, p); break;
                case Byte::Comma:
                    if (numbers_ == Renum) ++renumField_;
                    if (depth_ == 0) ++arguments_;
                    break;
                case Byte::Graphic:
                    if (*p >= codes::FirstGraphicCode && *p <= codes::LastGraphicCode) ++p;
                    break;
                case Byte::Payload1: p += 1; break;
                case Byte::Payload2: p += 2; break;
                case Byte::Payload4: p += 4; break;
                case Byte::Payload8: p += 8; break;
                case Byte::Quote:
                    callName_ = false;
                    p = StringEnd(p);
                    break;
                case Byte::Colon: NewStatement(); break;
                case Byte::Underscore: callName_ = true; break;
                case Byte::LineNumber:
                case Byte::Pointer: p = LineNumberOrPointer(c, p); break;
                case Byte::Operator:
                    SettleOn(OnList::Expression);
                    nameIsWord_ = nameIsFunction_ = false;
                    break;
                case Byte::Function:
                    p = Function(p);
                    if (p == nullptr) return nullptr;
                    break;
                case Byte::Keyword:
                    nameIsWord_ = nameIsFunction_ = false;
                    // REM, and the apostrophe (codes::ApostropheForm): the
                    // rest of the line is the comment.
                    if (c == Rem) return p + std::strlen(reinterpret_cast<const char*>(p)) + 1;
                    if (c == Data)
                        p = DataEnd(p);
                    else
                        Keyword(c);
                    break;
                case Byte::Letter: p = Letters(p - 1, p); break;
            }
        }
    }

  private:
    enum class OnList : std::uint8_t { None, Pending, Expression, ErrorTrap, EventTrap };

    void NewStatement() {
        numbers_ = 0;
        on_ = OnList::None;
        statement_ = 0;
        arguments_ = depth_ = 0;
        nameIsWord_ = nameIsFunction_ = callName_ = false;
    }
    // What comes after ON decides what its list is.
    void SettleOn(OnList what) {
        if (on_ == OnList::Pending) on_ = what;
    }

    // A run of bytes that change nothing but whether line numbers follow.
    const unsigned char* SkipInert(const unsigned char* p) {
        for (std::uint8_t inert; (inert = Inert.of[*p]) != 0; ++p)
            if (inert == 2) numbers_ = 0;
        return p;
    }

    const unsigned char* Plain(unsigned char c, const unsigned char* p) {
        // A blank leaves what came before in force: GOTO 10, 20.
        // A CALL's name ends at its arguments.
        if (c == '(') {
            callName_ = false;
            ++depth_;
        } else if (c == ')' && depth_ > 0) {
            --depth_;
        }
        if (c != ' ') {
            nameIsWord_ = nameIsFunction_ = false;
            if (c != '(') SettleOn(OnList::Expression);
        }
        // The cruncher leaves &B101 as text, which MSX-BASIC reads as a
        // binary constant when it runs.
        if (c == '&' && (*p & ~0x20) == 'B')
            for (++p; *p == '0' || *p == '1';) ++p;
        return p;
    }

    const unsigned char* LineNumberOrPointer(unsigned char c, const unsigned char* p) {
        const auto value = static_cast<std::uint16_t>(p[0] | p[1] << 8);
        const auto at = static_cast<std::uint32_t>(p - 1 - line_);
        const bool pointer = Bytes.of[c] == Byte::Pointer;
        SettleOn(OnList::Expression);
        // RENUM takes every stored number and pointer for a line's,
        // whatever keyword it follows.
        if constexpr (requires { sink_.AnyLineNumber(LineNumberRef{}); }) {
            LineNumberRef any;
            any.value = value;
            any.pointer = pointer;
            any.keyword = numbers_;
            any.at = at;
            sink_.AnyLineNumber(any);
        }
        if (IsJump(value, pointer)) {
            LineNumberRef ref;
            ref.value = value;
            ref.pointer = pointer;
            ref.kind = LineNumberKeywords.kind[numbers_];
            ref.keyword = numbers_;
            ref.at = at;
            sink_.LineNumber(ref);
        }
        return p + 2;
    }

    // Whether the number or pointer just read names a line to go to.
    bool IsJump(std::uint16_t value, bool pointer) const {
        if (numbers_ == 0 || !LineNumberKeywords.takes[numbers_]) return false;
        const codes::LineNumbers numbers = codes::LineNumbersAfter[numbers_];
        if (numbers == codes::LineNumbers::NoJump) return false;
        // RENUM's new number and increment name no line.
        if (numbers == codes::LineNumbers::RenumArguments && renumField_ != 1) return false;
        // ON ERROR GOTO 0, RESUME 0 and a trap's GOSUB 0 are no jumps: they
        // end trapping or resume the statement that failed.
        return pointer || value != 0 ||
               !(numbers_ == Resume || (on_ == OnList::ErrorTrap && numbers_ == Goto) ||
                 (on_ == OnList::EventTrap && numbers_ == Gosub));
    }

    // After the prefix; null for invalid data, a code below FirstCode.
    const unsigned char* Function(const unsigned char* p) {
        const unsigned char code = *p++;
        if (code < codes::FirstCode) return nullptr;
        numbers_ = 0;
        nameIsWord_ = nameIsFunction_ = false;
        if (code == IntFunction && p[0] == 'E' && p[1] == 'R' && p[2] == FunctionPrefix &&
            p[3] == ValFunction) {
            SettleOn(OnList::EventTrap);
            return p + 4;  // INTERVAL
        }
        SettleOn(code == StrigFunction ? OnList::EventTrap : OnList::Expression);
        return p;
    }

    // A keyword other than REM and DATA: what it starts.
    void Keyword(unsigned char c) {
        numbers_ = LineNumberKeywords.takes[c] ? c : 0;
        renumField_ = 0;
        if (on_ == OnList::Pending)
            on_ = c == Error                             ? OnList::ErrorTrap
                  : c == Key || c == Sprite || c == Stop ? OnList::EventTrap
                                                         : OnList::Expression;
        switch (c) {
            case On: on_ = OnList::Pending; break;
            case Then:
            case Else:
                NewStatement();
                numbers_ = c;
                break;
            case Call: callName_ = true; break;
            case Fn: nameIsFunction_ = true; break;
            case Set: nameIsWord_ = true; break;
            case Open:
            case Field:
            case Name:
            case Erase: statement_ = c; break;
            // LINE INPUT reads a line of text, and takes no flags.
            case Input:
                if (statement_ == Line) statement_ = 0;
                break;
            default:
                if ((c >= DefStr && c <= DefDbl) || (statement_ == 0 && Statements.hasWords[c])) {
                    statement_ = c;
                    arguments_ = depth_ = 0;
                }
                break;
        }
    }

    // A letter at begin, read up to p: a variable's name, or the letters of
    // a CALL, FN, SET, DEFxxx or a statement's word.
    const unsigned char* Letters(const unsigned char* begin, const unsigned char* p) {
        while (IsNameCharacter(*p)) ++p;
        if (callName_) return p;
        SettleOn(OnList::Expression);
        numbers_ = 0;
        if (nameIsWord_ || nameIsFunction_) {
            if (IsTypeMark(*p)) ++p;
            nameIsWord_ = nameIsFunction_ = false;
            return p;
        }
        if (statement_ >= DefStr && statement_ <= DefDbl) return DefLetters(begin, p);
        if (statement_ != 0 && Statements.hasWords[statement_] &&
            IsStatementWord(line_, begin, p, statement_, arguments_, depth_))
            return p;
        if (statement_ == Open || statement_ == Field || statement_ == Name) {
            // OPEN "F" FOR APPEND AS #1: words of the statement, which
            // MSX-BASIC reads as letters; APPEND is stored as APP and END.
            const auto length = static_cast<std::size_t>(p - begin);
            auto upper = [&](std::size_t i) { return begin[i] & ~0x20; };
            if (length == 3 && upper(0) == 'A' && upper(1) == 'P' && upper(2) == 'P' &&
                *p == EndToken)
                return p + 1;
            if (length >= 2 && upper(0) == 'A' && upper(1) == 'S') {
                // AS and the variable run together (AS A$), or AS and a
                // file number (AS1).
                if (length == 2 || Bytes.of[begin[2]] != Byte::Letter) return p;
                begin += 2;
            }
        }
        NameRef name;
        name.name = begin;
        name.length = static_cast<std::uint32_t>(p - begin);
        if (IsTypeMark(*p)) name.type = static_cast<char>(*p++);
        name.at = static_cast<std::uint32_t>(begin - line_);
        name.end = static_cast<std::uint32_t>(p - line_);
        const unsigned char* q = p;
        while (*q == ' ') ++q;
        name.array = *q == '(' || statement_ == Erase;
        sink_.Name(name);
        return p;
    }

    // DEFINT A-Z, B: a letter, or two around the dash.
    const unsigned char* DefLetters(const unsigned char* begin, const unsigned char* p) {
        LetterRange range;
        range.keyword = statement_;
        range.from = range.to = static_cast<char>(*begin & ~0x20);
        const unsigned char* q = p;
        while (*q == ' ') ++q;
        if (*q == Minus) {
            ++q;
            while (*q == ' ') ++q;
            if (Bytes.of[*q] == Byte::Letter) {
                range.to = static_cast<char>(*q & ~0x20);
                for (p = q + 1; IsNameCharacter(*p);) ++p;
            }
        }
        sink_.Letters(range);
        return p;
    }

    const unsigned char* const line_;
    Sink& sink_;
    // The line numbers that follow: the keyword they follow; 0: none.
    std::uint8_t numbers_ = 0;
    int renumField_ = 0;        // RENUM new,old,increment: which number comes
    OnList on_ = OnList::None;  // what the list after ON is for
    // The statement: OPEN, FIELD, NAME, ERASE, DEFxxx, or one with words;
    // its commas outside parentheses, and the parentheses open.
    std::uint8_t statement_ = 0;
    int arguments_ = 0;
    int depth_ = 0;
    // What the next name is: a word after SET, a function after FN, the
    // statement's name after CALL or "_".
    bool nameIsWord_ = false;
    bool nameIsFunction_ = false;
    bool callName_ = false;
};

}  // namespace crunched

template <typename Sink>
const unsigned char* ReadCrunchedLine(const unsigned char* line, Sink& sink) {
    return crunched::LineReader<Sink>(line, sink).Read();
}

}  // namespace quillon
