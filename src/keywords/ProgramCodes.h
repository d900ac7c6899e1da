#pragma once

// The codes of a program as MSX-BASIC stores it: what its line cruncher
// makes of a line's text, which SAVE writes and LIST reads back. Every
// reader and writer of those bytes (the decoder, the cruncher, the program
// map, renumbering, the language server) names a code from here, so that
// each value is written once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Vocabulary.h"

namespace quillon::codes {

// Entry i of KeywordNames is the one-byte code FirstCode + i; entry i of
// FunctionNames the code FirstCode + i after FunctionPrefix.
inline constexpr std::uint8_t FirstCode = 0x80;
// The one-byte keywords' codes; 0xFF is the prefix of the two-byte ones.
inline constexpr std::uint8_t FirstKeyword = 0x81, LastKeyword = 0xFE;
inline constexpr std::uint8_t FunctionPrefix = 0xFF;

// A keyword's code by its name in KeywordNames, and a function's code (the
// byte after FunctionPrefix) by its name in FunctionNames. Evaluated while
// compiling: a name that is not there does not compile.
consteval std::uint8_t Keyword(std::string_view name) {
    for (std::size_t i = 0; i < KeywordNames.size(); ++i)
        if (KeywordNames[i] == name) return static_cast<std::uint8_t>(FirstCode + i);
    throw "no keyword of that name";
}
consteval std::uint8_t Function(std::string_view name) {
    for (std::size_t i = 0; i < FunctionNames.size(); ++i)
        if (FunctionNames[i] == name) return static_cast<std::uint8_t>(FirstCode + i);
    throw "no function of that name";
}

// The bytes that are no keyword and no character of the line's text.
inline constexpr std::uint8_t EndOfLine = 0x00;
// A graphic character (codes 0 to 31) is this and the code plus 0x40.
inline constexpr std::uint8_t GraphicPrefix = 0x01;
inline constexpr std::uint8_t FirstGraphicCode = 0x40, LastGraphicCode = 0x5F;

// The constants' prefixes; PayloadLength tells how many bytes follow each.
inline constexpr std::uint8_t OctalConstant = 0x0B;  // &O: a word, low byte first
inline constexpr std::uint8_t HexConstant = 0x0C;    // &H: a word
// A line pointer: the address of the byte before a line, which MSX-BASIC
// puts in place of a line number once the line has been jumped to.
inline constexpr std::uint8_t LinePointer = 0x0D;
// A line number after the keywords of LineNumberKeywords: a word.
inline constexpr std::uint8_t LineNumber = 0x0E;
inline constexpr std::uint8_t ByteConstant = 0x0F;  // an integer 10 to 255: a byte
// The integers 0 to 9 are one code each, FirstDigit + the digit.
inline constexpr std::uint8_t FirstDigit = 0x11, LastDigit = 0x1A;
// MSX-BASIC's own code for 10, which LIST writes as "10" and the cruncher
// never makes (it stores 10 as ByteConstant and 10).
inline constexpr std::uint8_t Ten = 0x1B;
inline constexpr std::uint8_t WordConstant = 0x1C;    // an integer 256 to 32767: a word
inline constexpr std::uint8_t SingleConstant = 0x1D;  // the exponent and 3 bytes of BCD digits
inline constexpr std::uint8_t DoubleConstant = 0x1F;  // the exponent and 7 bytes

// A single's and a double's first byte after its prefix: the exponent,
// excess 64, with the sign in its top bit; 0 is the value zero.
inline constexpr std::uint8_t BcdSignBit = 0x80;
inline constexpr int BcdExponentBias = 64;

// The bytes that follow a code of its own before the next code: the payload
// of a constant, a line number or a line pointer. 0x10 and 0x1E lie among
// the prefixes but start no constant: they take nothing.
constexpr int PayloadLength(std::uint8_t code) {
    switch (code) {
        case OctalConstant:
        case HexConstant:
        case LinePointer:
        case LineNumber:
        case WordConstant: return 2;
        case ByteConstant: return 1;
        case SingleConstant: return 4;
        case DoubleConstant: return 8;
        default: return 0;
    }
}
// The most bytes one constant takes, its prefix included.
inline constexpr int MaxConstantBytes = 1 + PayloadLength(DoubleConstant);

// The highest line number MSX-BASIC takes, in a line's start and after GOTO
// and the other keywords that take them.
inline constexpr std::uint16_t HighestLineNumber = 65529;

// The characters that the line's structure turns on: a string runs between
// quotes, a statement ends at a colon outside them.
inline constexpr std::uint8_t Quote = '"';
inline constexpr std::uint8_t Colon = ':';

// The keywords that the readers of the bytes treat apart.
inline constexpr std::uint8_t End = Keyword("END"), For = Keyword("FOR"), Data = Keyword("DATA"),
                              Input = Keyword("INPUT"), Goto = Keyword("GOTO"),
                              Run = Keyword("RUN"), Restore = Keyword("RESTORE"),
                              Gosub = Keyword("GOSUB"), Return = Keyword("RETURN"),
                              Rem = Keyword("REM"), Stop = Keyword("STOP"),
                              Print = Keyword("PRINT"), List = Keyword("LIST"), On = Keyword("ON"),
                              Llist = Keyword("LLIST"), Else = Keyword("ELSE"),
                              Erase = Keyword("ERASE"), Error = Keyword("ERROR"),
                              Resume = Keyword("RESUME"), Delete = Keyword("DELETE"),
                              Auto = Keyword("AUTO"), Renum = Keyword("RENUM"),
                              DefStr = Keyword("DEFSTR"), DefInt = Keyword("DEFINT"),
                              DefSng = Keyword("DEFSNG"), DefDbl = Keyword("DEFDBL"),
                              Line = Keyword("LINE"), Open = Keyword("OPEN"),
                              Field = Keyword("FIELD"), Get = Keyword("GET"), Put = Keyword("PUT"),
                              Load = Keyword("LOAD"), Save = Keyword("SAVE"),
                              Pset = Keyword("PSET"), Preset = Keyword("PRESET"),
                              Sprite = Keyword("SPRITE"), Call = Keyword("CALL"),
                              Key = Keyword("KEY"), Bload = Keyword("BLOAD"),
                              Bsave = Keyword("BSAVE"), Set = Keyword("SET"),
                              Name = Keyword("NAME"), Copy = Keyword("COPY"), To = Keyword("TO"),
                              Then = Keyword("THEN"), Fn = Keyword("FN"), Erl = Keyword("ERL"),
                              And = Keyword("AND"), Or = Keyword("OR"), Xor = Keyword("XOR");
// The apostrophe's own code, which has no name of its own.
inline constexpr std::uint8_t Apostrophe = 0xE6;
static_assert(KeywordNames[Apostrophe - FirstCode].empty());
inline constexpr std::uint8_t IntFunction = Function("INT"), ValFunction = Function("VAL"),
                              StrigFunction = Function("STRIG"), TanFunction = Function("TAN");

// MSX-BASIC stores ELSE behind a statement separator, and the apostrophe
// that begins a comment as a separator, REM and its own code; LIST shows
// them as ELSE and ' alone. PRINT's short form ? is stored as PRINT.
inline constexpr std::array<char, 2> ElseForm = {static_cast<char>(Colon), static_cast<char>(Else)};
inline constexpr std::array<char, 3> ApostropheForm = {
    static_cast<char>(Colon), static_cast<char>(Rem), static_cast<char>(Apostrophe)};
inline constexpr char PrintShortForm = '?';

// The operators written as one sign, each stored as its keyword's code:
// A=B+1 is A, =, B, + and the digit 1.
struct SignOperator {
    char sign;
    std::uint8_t code;
};
inline constexpr std::array<SignOperator, 9> SignOperators = {{
    {'>', Keyword(">")},
    {'=', Keyword("=")},
    {'<', Keyword("<")},
    {'+', Keyword("+")},
    {'-', Keyword("-")},
    {'*', Keyword("*")},
    {'/', Keyword("/")},
    {'^', Keyword("^")},
    {'\\', Keyword("\\")},
}};
constexpr bool IsSignOperator(std::uint8_t code) {
    for (const SignOperator& op : SignOperators)
        if (op.code == code) return true;
    return false;
}

// What the digits after a keyword are, where the cruncher stores them as
// line numbers (LineNumber and its word) until a colon or PRINT ends the
// statement's numbers; blanks, commas and operators keep them going.
enum class LineNumbers : std::uint8_t {
    None,  // digits are constants
    One,   // a line that must exist when the statement runs: THEN 100
    // GOTO and GOSUB: a line, or after ON a list of them (ON X GOTO 10,20)
    OneOrList,
    Range,  // the ends of a range of lines, which need not exist: LIST 10-20
    // RENUM new,old,increment: old names the line renumbering starts at
    RenumArguments,
    // numbers that name no line jumped to: AUTO 100,10 and IF ERL=100
    NoJump,
};

struct LineNumberKeyword {
    std::uint8_t code;
    LineNumbers numbers;
};
// In the order of the ROM's own table of them.
inline constexpr std::array<LineNumberKeyword, 14> LineNumberKeywords = {{
    {Restore, LineNumbers::One},
    {Auto, LineNumbers::NoJump},
    {Renum, LineNumbers::RenumArguments},
    {Delete, LineNumbers::Range},
    {Resume, LineNumbers::One},
    {Erl, LineNumbers::NoJump},
    {Else, LineNumbers::One},
    {Run, LineNumbers::One},
    {List, LineNumbers::Range},
    {Llist, LineNumbers::Range},
    {Goto, LineNumbers::OneOrList},
    {Return, LineNumbers::One},
    {Then, LineNumbers::One},
    {Gosub, LineNumbers::OneOrList},
}};

// LineNumberKeywords by code.
inline constexpr std::array<LineNumbers, 256> LineNumbersAfter = [] {
    std::array<LineNumbers, 256> after{};
    for (const LineNumberKeyword& keyword : LineNumberKeywords)
        after[keyword.code] = keyword.numbers;
    return after;
}();

}  // namespace quillon::codes
