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
template <typename Sink>
const unsigned char* ReadCrunchedLine(const unsigned char* line, Sink& sink) {
    using namespace crunched;
    const unsigned char* p = line;
    std::uint8_t numbers = 0;  // the keyword whose line numbers follow; 0: none
    int renumField = 0;        // RENUM new,old,increment: which number comes
    enum class OnList : std::uint8_t { None, Pending, Expression, Error, Event };
    OnList on = OnList::None;     // what the list after ON is for
    std::uint8_t statement = 0;   // OPEN, FIELD, NAME, ERASE, DEFxxx, or one with words
    int arguments = 0;            // the commas of the statement outside parentheses
    int depth = 0;                // the parentheses open
    bool nameIsWord = false;      // after SET
    bool nameIsFunction = false;  // after FN
    bool callName = false;        // after CALL or "_": the statement's name

    auto newStatement = [&] {
        numbers = 0;
        on = OnList::None;
        statement = 0;
        arguments = depth = 0;
        nameIsWord = nameIsFunction = callName = false;
    };
    // What comes after ON decides what its list is.
    auto settleOn = [&](OnList what) {
        if (on == OnList::Pending) on = what;
    };

    for (;;) {
        if (on != OnList::Pending && !nameIsWord && !nameIsFunction && !callName) {
            for (std::uint8_t inert; (inert = Inert.of[*p]) != 0; ++p)
                if (inert == 2) numbers = 0;
        }
        const unsigned char c = *p++;
        switch (Bytes.of[c]) {
            case Byte::End: return p;
            case Byte::Plain:
                // A blank leaves what came before in force: GOTO 10, 20.
                // A CALL's name ends at its arguments.
                if (c == '(') {
                    callName = false;
                    ++depth;
                } else if (c == ')' && depth > 0) {
                    --depth;
                }
                if (c != ' ') {
                    nameIsWord = nameIsFunction = false;
                    if (c != '(') settleOn(OnList::Expression);
                }
                // The cruncher leaves &B101 as text, which MSX-BASIC reads as
                // a binary constant when it runs.
                if (c == '&' && (*p & ~0x20) == 'B')
                    for (++p; *p == '0' || *p == '1';) ++p;
                break;
            case Byte::Comma:
                if (numbers == Renum) ++renumField;
                if (depth == 0) ++arguments;
                break;
            case Byte::Graphic:
                if (*p >= codes::FirstGraphicCode && *p <= codes::LastGraphicCode) ++p;
                break;
            case Byte::Payload1: p += 1; break;
            case Byte::Payload2: p += 2; break;
            case Byte::Payload4: p += 4; break;
            case Byte::Payload8: p += 8; break;
            case Byte::Quote:
                // The line's 0 ends a string that no quote closes: the
                // C string functions stop at it.
                callName = false;
                p += std::strcspn(reinterpret_cast<const char*>(p), "\"");
                if (*p == '"') ++p;
                break;
            case Byte::Colon: newStatement(); break;
            case Byte::Underscore: callName = true; break;
            case Byte::LineNumber:
            case Byte::Pointer: {
                const auto value = static_cast<std::uint16_t>(p[0] | p[1] << 8);
                const auto at = static_cast<std::uint32_t>(p - 1 - line);
                p += 2;
                settleOn(OnList::Expression);
                // RENUM takes every stored number and pointer for a line's,
                // whatever keyword it follows.
                if constexpr (requires { sink.AnyLineNumber(LineNumberRef{}); }) {
                    LineNumberRef any;
                    any.value = value;
                    any.pointer = Bytes.of[c] == Byte::Pointer;
                    any.keyword = numbers;
                    any.at = at;
                    sink.AnyLineNumber(any);
                }
                if (numbers == 0 || !LineNumberKeywords.takes[numbers]) break;
                if (codes::LineNumbersAfter[numbers] == codes::LineNumbers::NoJump) break;
                // RENUM's new number and increment name no line.
                if (codes::LineNumbersAfter[numbers] == codes::LineNumbers::RenumArguments &&
                    renumField != 1)
                    break;
                // ON ERROR GOTO 0, RESUME 0 and a trap's GOSUB 0 are no jumps:
                // they end trapping or resume the statement that failed.
                const bool pointer = Bytes.of[c] == Byte::Pointer;
                if (!pointer && value == 0 &&
                    (numbers == Resume || (on == OnList::Error && numbers == Goto) ||
                     (on == OnList::Event && numbers == Gosub)))
                    break;
                LineNumberRef ref;
                ref.value = value;
                ref.pointer = pointer;
                ref.kind = LineNumberKeywords.kind[numbers];
                ref.keyword = numbers;
                ref.at = at;
                sink.LineNumber(ref);
                break;
            }
            case Byte::Operator:
                settleOn(OnList::Expression);
                nameIsWord = nameIsFunction = false;
                break;
            case Byte::Function: {
                const unsigned char code = *p++;
                if (code < codes::FirstCode) return nullptr;
                numbers = 0;
                nameIsWord = nameIsFunction = false;
                if (code == IntFunction && p[0] == 'E' && p[1] == 'R' && p[2] == FunctionPrefix &&
                    p[3] == ValFunction) {
                    p += 4;  // INTERVAL
                    settleOn(OnList::Event);
                } else {
                    settleOn(code == StrigFunction ? OnList::Event : OnList::Expression);
                }
                break;
            }
            case Byte::Keyword:
                nameIsWord = nameIsFunction = false;
                if (c == Rem) {
                    // REM, and the apostrophe (a colon, REM and 0xE6): the
                    // rest of the line is the comment.
                    return p + std::strlen(reinterpret_cast<const char*>(p)) + 1;
                }
                if (c == Data) {
                    // Up to a colon outside quotes, or the line's 0.
                    for (;;) {
                        p += std::strcspn(reinterpret_cast<const char*>(p), ":\"");
                        if (*p != '"') break;
                        ++p;
                        p += std::strcspn(reinterpret_cast<const char*>(p), "\"");
                        if (*p == '"') ++p;
                    }
                    break;
                }
                numbers = LineNumberKeywords.takes[c] ? c : 0;
                renumField = 0;
                if (on == OnList::Pending)
                    on = c == Error                             ? OnList::Error
                         : c == Key || c == Sprite || c == Stop ? OnList::Event
                                                                : OnList::Expression;
                switch (c) {
                    case On: on = OnList::Pending; break;
                    case Then:
                    case Else:
                        newStatement();
                        numbers = c;
                        break;
                    case Call: callName = true; break;
                    case Fn: nameIsFunction = true; break;
                    case Set: nameIsWord = true; break;
                    case Open:
                    case Field:
                    case Name:
                    case Erase: statement = c; break;
                    // LINE INPUT reads a line of text, and takes no flags.
                    case Input:
                        if (statement == Line) statement = 0;
                        break;
                    default:
                        if ((c >= DefStr && c <= DefDbl) ||
                            (statement == 0 && Statements.hasWords[c])) {
                            statement = c;
                            arguments = depth = 0;
                        }
                        break;
                }
                break;
            case Byte::Letter: {
                const unsigned char* begin = p - 1;
                while (IsNameCharacter(*p)) ++p;
                if (callName) break;
                settleOn(OnList::Expression);
                numbers = 0;
                if (nameIsWord || nameIsFunction) {
                    if (IsTypeMark(*p)) ++p;
                    nameIsWord = nameIsFunction = false;
                    break;
                }
                if (statement >= DefStr && statement <= DefDbl) {
                    // DEFINT A-Z, B: a letter, or two around the dash.
                    LetterRange range;
                    range.keyword = statement;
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
                    sink.Letters(range);
                    break;
                }
                if (statement != 0 && Statements.hasWords[statement] &&
                    IsStatementWord(line, begin, p, statement, arguments, depth))
                    break;
                if (statement == Open || statement == Field || statement == Name) {
                    // OPEN "F" FOR APPEND AS #1: words of the statement,
                    // which MSX-BASIC reads as letters; APPEND is stored as
                    // APP and END.
                    const auto length = static_cast<std::size_t>(p - begin);
                    auto upper = [&](std::size_t i) { return begin[i] & ~0x20; };
                    if (length == 3 && upper(0) == 'A' && upper(1) == 'P' && upper(2) == 'P' &&
                        *p == EndToken) {
                        ++p;
                        break;
                    }
                    if (length >= 2 && upper(0) == 'A' && upper(1) == 'S') {
                        // AS and the variable run together (AS A$), or AS and
                        // a file number (AS1).
                        if (length == 2 || Bytes.of[begin[2]] != Byte::Letter) break;
                        begin += 2;
                    }
                }
                NameRef name;
                name.name = begin;
                name.length = static_cast<std::uint32_t>(p - begin);
                if (IsTypeMark(*p)) name.type = static_cast<char>(*p++);
                name.at = static_cast<std::uint32_t>(begin - line);
                name.end = static_cast<std::uint32_t>(p - line);
                const unsigned char* q = p;
                while (*q == ' ') ++q;
                name.array = *q == '(' || statement == Erase;
                sink.Name(name);
                break;
            }
        }
    }
}

}  // namespace quillon
