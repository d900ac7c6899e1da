#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillon {

// quillon-list --tokenize [--base ADDR] [-o OUT] FILE: the ASCII listing FILE
// (a file or IMAGE::NAME) as the tokenized program MSX-BASIC would hold.
struct TokenizeRequest {
    std::string file;
    std::string outPath;  // empty: standard output
    std::uint32_t base = 0x8001;
};

// An address as --base takes it: 0xD001, &HD001 (either case) or decimal,
// from 0 to 0xFFFF; false for anything else.
bool ParseBaseAddress(std::string_view text, std::uint32_t& address);

struct TokenizeOutcome {
    int status = 0;        // the exit status: 0, or 1 when nothing was written
    std::string toStdout;  // the program, when it goes to standard output
};

// Tokenizes the request's file and writes the program to its output file, or
// hands it back for standard output, which is refused when it is a terminal:
// a program is no text to show. Every failure is told on err.
TokenizeOutcome RunTokenize(const TokenizeRequest& request, bool stdoutIsTerminal, std::FILE* err);

}  // namespace quillon
