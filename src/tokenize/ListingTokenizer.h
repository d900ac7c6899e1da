#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/BufferedFile.h"

namespace quillon {

struct TokenizeOptions {
    // The address of the first line: MSX-BASIC's program area starts at
    // 0x8001 (0x8000 holds a zero byte); programs saved from another memory
    // layout start elsewhere.
    std::uint32_t base = 0x8001;
};

struct TokenizeResult {
    std::string program;  // the tokenized program; empty after an error
    std::string error;    // what is wrong; empty when the listing was tokenized
    // The line of the listing (counted from 1) that the error is on, 0 when
    // it concerns the whole listing.
    std::int64_t errorLine = 0;
    // The BASIC line that the error is on; -1 when its line has no number
    // (or none MSX-BASIC takes), or the error concerns the whole listing.
    std::int64_t basicLine = -1;

    bool Tokenized() const { return error.empty(); }
    // The error as findings about a program are told (FindingLine):
    // "GAME.ASC:20: ... (file line 2)", or "20: ... (file line 2)" without
    // a file's name.
    std::string Message(std::string_view file = {}) const;
};

// Tokenizes an ASCII listing, as SAVE "X",A writes it or as typed in an
// editor (CR LF or LF line ends, blank lines, an end-of-file mark 26), into
// the program MSX-BASIC would hold after loading it: 0xFF, then each line in
// line-number order with its link (the address of the next line), its number,
// its crunched text and a 0, then the zero link. A line whose number comes
// again replaces the earlier one, as typing it would; one with no text after
// its number deletes it. Nothing is returned but the error when any line is
// wrong.
TokenizeResult TokenizeListing(BufferedFile& listing, const TokenizeOptions& options = {});
TokenizeResult TokenizeListing(std::string_view listing, const TokenizeOptions& options = {});

}  // namespace quillon
