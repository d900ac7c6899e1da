#pragma once

#include <string>

namespace quillon::test {

// A five-line, 103-byte tokenized program whose listing is known line by line:
// PRINT of a string and an apostrophe comment; hexadecimal and single-precision
// constants and GOTO a line number; DATA with a quoted colon; IF THEN ELSE with
// a function, a digit token and :REM; a line that ends in a colon.
inline constexpr char FiveLineProgramData[] =
    "\xFF\x12\x80\x0A\x00\x91\x20\x22\x48\x49\x22\x3A\x8F\xE6\x6F\x6B\x00"
    "\x22\x80\x14\x00\x41\xEF\x0C\xFF\x00\x3A\x42\xEF\x1D\x41\x15\x00\x00\x3A\x89\x20\x0E\x0A"
    "\x00\x00"
    "\x30\x80\x1E\x00\x84\x20\x31\x2C\x22\x41\x3A\x42\x22\x3A\x91\x20\x0F\x2A\x00"
    "\x40\x80\x28\x00\x8B\x20\x41\xEE\x12\x20\xDA\x20\x91\x20\x1C\x39\x30\x20\x3A\xA1\x20\xFF"
    "\x81\x28\x41\x24\x2C\x11\x29\x3A\x8F\x20\x78\x00"
    "\x50\x80\x32\x00\x91\x3A\x00"
    "\x00\x00";
static_assert(sizeof FiveLineProgramData - 1 == 103);
inline const std::string FiveLineProgramBytes(FiveLineProgramData, sizeof FiveLineProgramData - 1);

// The same program as MSX-BASIC holds it from 0x8001: each link is the
// address of the next line (0x8001 + 16 = 0x8011, + 24 = 0x8029, + 19 =
// 0x803C, + 34 = 0x805E, + 7 = 0x8065, the zero link's).
inline const std::string FiveLineProgramAt8001 = [] {
    std::string linked = FiveLineProgramBytes;
    const std::size_t at[] = {1, 17, 41, 60, 94};
    const unsigned links[] = {0x8011, 0x8029, 0x803C, 0x805E, 0x8065};
    for (int i = 0; i < 5; ++i) {
        linked[at[i]] = static_cast<char>(links[i] & 0xFF);
        linked[at[i] + 1] = static_cast<char>(links[i] >> 8);
    }
    return linked;
}();

inline const std::string FiveLineProgramListing =
    "10 PRINT \"HI\"'ok\n"
    "20 A=&HFF:B=1.5:GOTO 10\n"
    "30 DATA 1,\"A:B\":PRINT 42\n"
    "40 IF A>1 THEN PRINT 12345 ELSE LEFT$(A$,0):REM x\n"
    "50 PRINT:\n";

// The listing as an ASCII file, as Save and -o write it: each line ended by CR LF.
inline const std::string FiveLineProgramFile =
    "10 PRINT \"HI\"'ok\r\n"
    "20 A=&HFF:B=1.5:GOTO 10\r\n"
    "30 DATA 1,\"A:B\":PRINT 42\r\n"
    "40 IF A>1 THEN PRINT 12345 ELSE LEFT$(A$,0):REM x\r\n"
    "50 PRINT:\r\n";

}  // namespace quillon::test
