#pragma once

// How the reader of crunched lines (CrunchedLine.h) takes each byte: the
// codes it treats apart, the words of statements that are no variables, and
// the tables it looks bytes up in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "keywords/ProgramCodes.h"

namespace quillon {

// What a line number after a keyword asks of its line.
enum class JumpKind : std::uint8_t {
    // GOTO, GOSUB, THEN, ELSE, RUN, RETURN, RESUME, RESTORE and the lists of
    // ON: the line must exist when the statement runs (Undefined line number).
    Jump,
    // LIST, LLIST, DELETE and the old line of RENUM name the ends of a range
    // of lines, which need not exist.
    Range,
};

namespace crunched {

// The codes this reader treats apart, from the one table of the stored
// program's codes.
using codes::And, codes::Auto, codes::Bload, codes::Bsave, codes::Call, codes::Copy, codes::Data,
    codes::DefDbl, codes::DefStr, codes::Delete, codes::Else, codes::Erase, codes::Erl,
    codes::Error, codes::Field, codes::Fn, codes::FunctionPrefix, codes::Get, codes::Gosub,
    codes::Goto, codes::Input, codes::IntFunction, codes::Key, codes::Line, codes::List,
    codes::Llist, codes::Load, codes::Name, codes::On, codes::Open, codes::Or, codes::Preset,
    codes::Pset, codes::Put, codes::Rem, codes::Renum, codes::Restore, codes::Resume, codes::Return,
    codes::Run, codes::Save, codes::Set, codes::Sprite, codes::Stop, codes::StrigFunction,
    codes::TanFunction, codes::Then, codes::To, codes::ValFunction, codes::Xor;
inline constexpr std::uint8_t EndToken = codes::End, Minus = codes::Keyword("-");
inline constexpr std::uint8_t LineNumberCode = codes::LineNumber,
                              LinePointerCode = codes::LinePointer;

// The letters a statement reads as part of itself, where a variable's name
// would stand anywhere else: a word alone as an argument, the arguments
// counted by the commas before it outside parentheses.
struct StatementWord {
    std::uint8_t statement;
    std::uint8_t argument;
    std::string_view word;
};
inline constexpr StatementWord StatementWords[] = {
    {Line, 2, "B"},     // LINE (X1,Y1)-(X2,Y2),colour,B: a box
    {Line, 2, "BF"},    // and a filled one
    {Bload, 1, "R"},    // BLOAD "GAME",R: run it once loaded
    {Bload, 1, "S"},    // BLOAD "PIC",S: into video memory
    {Bsave, 3, "S"},    // BSAVE "PIC",start,end,S
    {Bsave, 4, "S"},    // BSAVE "PIC",start,end,run,S
    {Load, 1, "R"},     // LOAD "GAME",R
    {Run, 1, "R"},      // RUN "GAME",R: the files kept open
    {Save, 1, "A"},     // SAVE "GAME",A: as an ASCII listing
    {Put, 0, "KANJI"},  // PUT KANJI (X,Y),code
    {Get, 0, "DATE"},   // GET DATE D$
};

// The statements that end with a logical operation (LINE ...,B,XOR), whose
// five with a T first are stored as T and a keyword (TPSET, TPRESET, TXOR),
// TAN and D (TAND), or TO and R (TOR).
constexpr bool TakesLogicalOperation(std::uint8_t statement) {
    return statement == Line || statement == Pset || statement == Preset || statement == Copy ||
           statement == Put;
}

struct StatementTable {
    std::array<bool, 256> hasWords{};
    constexpr StatementTable() {
        for (const StatementWord& word : StatementWords) hasWords[word.statement] = true;
        for (int c = codes::FirstCode; c < 0x100; ++c)
            if (TakesLogicalOperation(static_cast<std::uint8_t>(c)))
                hasWords[static_cast<std::size_t>(c)] = true;
    }
};
inline constexpr StatementTable Statements{};

// How a byte outside strings, comments and DATA is read.
enum class Byte : std::uint8_t {
    Plain,  // a character that ends a name
    Letter,
    End,         // 0: the line's end
    Quote,       // a string up to the next quote
    Colon,       // a new statement
    Comma,       // the next number of RENUM
    Graphic,     // codes::GraphicPrefix and the byte after it: one character
    Payload1,    // a constant with one byte after its code (codes::PayloadLength)
    Payload2,    // two bytes
    Payload4,    // four (single precision)
    Payload8,    // eight (double precision)
    LineNumber,  // codes::LineNumber and a word
    Pointer,     // codes::LinePointer and a word
    Keyword,
    Operator,  // > = < + - * / ^ \ keep a list of line numbers going (LIST 10-20)
    Function,  // codes::FunctionPrefix and a code
    Underscore,
};

struct ByteTable {
    std::array<Byte, 256> of{};
    constexpr ByteTable() {
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = of[c + 'a' - 'A'] = Byte::Letter;
        of[0] = Byte::End;
        of['"'] = Byte::Quote;
        of[':'] = Byte::Colon;
        of[','] = Byte::Comma;
        of[codes::GraphicPrefix] = Byte::Graphic;
        for (int c = 0; c < 0x20; ++c) {
            switch (codes::PayloadLength(static_cast<std::uint8_t>(c))) {
                case 1: of[static_cast<std::size_t>(c)] = Byte::Payload1; break;
                case 2: of[static_cast<std::size_t>(c)] = Byte::Payload2; break;
                case 4: of[static_cast<std::size_t>(c)] = Byte::Payload4; break;
                case 8: of[static_cast<std::size_t>(c)] = Byte::Payload8; break;
                default: break;
            }
        }
        of[LineNumberCode] = Byte::LineNumber;
        of[LinePointerCode] = Byte::Pointer;
        for (int c = codes::FirstKeyword; c <= codes::LastKeyword; ++c)
            of[static_cast<std::size_t>(c)] = Byte::Keyword;
        for (const codes::SignOperator& op : codes::SignOperators) of[op.code] = Byte::Operator;
        of[FunctionPrefix] = Byte::Function;
        of['_'] = Byte::Underscore;
    }
};
inline constexpr ByteTable Bytes{};

// The keywords after which the cruncher stores digits as line numbers
// (codes::LineNumberKeywords), and what each number asks of its line; AUTO's
// and ERL's are no jumps.
struct TakesLineNumbers {
    std::array<bool, 256> takes{};
    std::array<JumpKind, 256> kind{};
    constexpr TakesLineNumbers() {
        for (const codes::LineNumberKeyword& keyword : codes::LineNumberKeywords) {
            takes[keyword.code] = true;
            if (keyword.numbers == codes::LineNumbers::Range ||
                keyword.numbers == codes::LineNumbers::RenumArguments)
                kind[keyword.code] = JumpKind::Range;
        }
    }
};
inline constexpr TakesLineNumbers LineNumberKeywords{};

// The bytes that, while no name is awaited (after SET, FN, CALL) and no ON
// has yet to show what its list is for, change nothing but whether line
// numbers follow: a run of them is taken in a loop of its own. Plain
// characters and constants of one byte leave the line numbers going, as do
// the operators; a keyword that takes none and starts nothing stops them.
struct InertBytes {
    std::array<std::uint8_t, 256> of{};  // 0: not inert; 1: keeps the line numbers; 2: stops them
    constexpr InertBytes() {
        for (int c = 0; c < codes::FirstCode; ++c)
            if (ByteTable().of[static_cast<std::size_t>(c)] == Byte::Plain)
                of[static_cast<std::size_t>(c)] = 1;
        // Parentheses tell a statement's arguments apart: LINE (0,0)-(9,9),1,B.
        of['('] = of[')'] = of['&'] = 0;
        for (int c = codes::FirstKeyword; c <= codes::LastKeyword; ++c)
            of[static_cast<std::size_t>(c)] = 2;
        for (const codes::SignOperator& op : codes::SignOperators) of[op.code] = 1;
        for (const codes::LineNumberKeyword& keyword : codes::LineNumberKeywords)
            of[keyword.code] = 0;
        for (const std::uint8_t c :
             {Data, Rem, On, Call, Fn, Set, Open, Field, Name, Erase, Error, Key, Sprite, Stop})
            of[c] = 0;
        for (int c = DefStr; c <= DefDbl; ++c) of[static_cast<std::size_t>(c)] = 0;
        for (int c = codes::FirstKeyword; c <= codes::LastKeyword; ++c)
            if (Statements.hasWords[static_cast<std::size_t>(c)])
                of[static_cast<std::size_t>(c)] = 0;
        of[Input] = 0;
    }
};
inline constexpr InertBytes Inert{};

constexpr bool IsNameCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

constexpr bool IsTypeMark(unsigned char c) {
    return c == '$' || c == '%' || c == '!' || c == '#';
}

}  // namespace crunched

// Whether the name [begin, end) of a line is a word of the statement it is in
// (StatementWords, a logical operation), after arguments commas outside
// parentheses and within depth of them.
inline bool IsStatementWord(const unsigned char* line, const unsigned char* begin,
                            const unsigned char* end, std::uint8_t statement, int arguments,
                            int depth) {
    using namespace crunched;
    if (depth != 0 || IsTypeMark(*end)) return false;
    const auto length = static_cast<std::size_t>(end - begin);
    const unsigned char* after = end;
    while (*after == ' ') ++after;
    if (*after == '(' && statement != Put) return false;
    for (const StatementWord& word : StatementWords) {
        if (word.statement != statement || word.argument != arguments || word.word.size() != length)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i)
            same = (begin[i] & ~0x20) == static_cast<unsigned char>(word.word[i]);
        if (same) return true;
    }
    if (!TakesLogicalOperation(statement) || arguments == 0 || length != 1) return false;
    // The operation comes straight after a comma: what is before its
    // letter, the keyword before it first.
    const unsigned char* before = begin;
    const unsigned char upper = *begin & ~0x20;
    if (upper == 'T' &&
        (*end == And || *end == Or || *end == Xor || *end == Pset || *end == Preset))
        before = begin;
    else if (upper == 'D' && begin - line >= 2 && begin[-2] == FunctionPrefix &&
             begin[-1] == TanFunction)
        before = begin - 2;
    else if (upper == 'R' && begin - line >= 1 && begin[-1] == To)
        before = begin - 1;
    else
        return false;
    while (before > line && before[-1] == ' ') --before;
    return before > line && before[-1] == ',';
}

}  // namespace quillon
