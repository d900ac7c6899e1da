#pragma once

#include <array>
#include <string_view>

namespace quillon {

// MSX-BASIC's one-byte keyword tokens: entry i is token 0x80 + i.
// 0x80 is no keyword; 0xE6 is the apostrophe's own token and, like 0xFD and
// 0xFE, has no name. 0xFF is the prefix of the two-byte codes, never a keyword
// itself: its placeholder is longer than any name the scanner tries.
inline constexpr std::array<std::string_view, 128> KeywordNames = {
    "",       "END",   "FOR",   "NEXT",    "DATA",    "INPUT",  "DIM",    "READ",
    "LET",    "GOTO",  "RUN",   "IF",      "RESTORE", "GOSUB",  "RETURN", "REM",
    "STOP",   "PRINT", "CLEAR", "LIST",    "NEW",     "ON",     "WAIT",   "DEF",
    "POKE",   "CONT",  "CSAVE", "CLOAD",   "OUT",     "LPRINT", "LLIST",  "CLS",
    "WIDTH",  "ELSE",  "TRON",  "TROFF",   "SWAP",    "ERASE",  "ERROR",  "RESUME",
    "DELETE", "AUTO",  "RENUM", "DEFSTR",  "DEFINT",  "DEFSNG", "DEFDBL", "LINE",
    "OPEN",   "FIELD", "GET",   "PUT",     "CLOSE",   "LOAD",   "MERGE",  "FILES",
    "LSET",   "RSET",  "SAVE",  "LFILES",  "CIRCLE",  "COLOR",  "DRAW",   "PAINT",
    "BEEP",   "PLAY",  "PSET",  "PRESET",  "SOUND",   "SCREEN", "VPOKE",  "SPRITE",
    "VDP",    "BASE",  "CALL",  "TIME",    "KEY",     "MAX",    "MOTOR",  "BLOAD",
    "BSAVE",  "DSKO$", "SET",   "NAME",    "KILL",    "IPL",    "COPY",   "CMD",
    "LOCATE", "TO",    "THEN",  "TAB(",    "STEP",    "USR",    "FN",     "SPC(",
    "NOT",    "ERL",   "ERR",   "STRING$", "USING",   "INSTR",  "",       "VARPTR",
    "CSRLIN", "ATTR$", "DSKI$", "OFF",     "INKEY$",  "POINT",  ">",      "=",
    "<",      "+",     "-",     "*",       "/",       "^",      "AND",    "OR",
    "XOR",    "EQV",   "IMP",   "MOD",     "\\",      "",       "",       "{escape-code}",
};

// The two-byte codes 0xFF 0x80 + i. Entry 0 and everything from 0xFF 0xB1 on
// are unused.
inline constexpr std::array<std::string_view, 128> FunctionNames = [] {
    constexpr std::string_view used[] = {
        "",     "LEFT$", "RIGHT$", "MID$", "SGN",   "INT",    "ABS",  "SQR",  "RND",  "SIN",
        "LOG",  "EXP",   "COS",    "TAN",  "ATN",   "FRE",    "INP",  "POS",  "LEN",  "STR$",
        "VAL",  "ASC",   "CHR$",   "PEEK", "VPEEK", "SPACE$", "OCT$", "HEX$", "LPOS", "BIN$",
        "CINT", "CSNG",  "CDBL",   "FIX",  "STICK", "STRIG",  "PDL",  "PAD",  "DSKF", "FPOS",
        "CVI",  "CVS",   "CVD",    "EOF",  "LOC",   "LOF",    "MKI$", "MKS$", "MKD$",
    };
    std::array<std::string_view, 128> names{};
    for (std::size_t i = 0; i < std::size(used); ++i) names[i] = used[i];
    return names;
}();

constexpr int CountNamed(const std::array<std::string_view, 128>& names) {
    int count = 0;
    for (const auto& name : names) count += name.empty() ? 0 : 1;
    return count;
}
static_assert(CountNamed(KeywordNames) == 124);
static_assert(CountNamed(FunctionNames) == 48);

}  // namespace quillon
