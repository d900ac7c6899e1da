#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillon::bench {

// A tokenized program of about targetBytes, made of lines like those of real
// games: keywords, functions, strings with graphic characters, DATA, integer
// and BCD constants, ELSE and comments. Line numbers wrap at 65535; the
// decoder does not care about their order.
inline std::string TokenizedProgram(std::size_t targetBytes) {
    static const std::string bodies[] = {
        // PRINT "SCORE:";S:GOTO 100
        std::string("\x91\x20\x22SCORE:\x22;S:\x89\x20\x0E\x64\x00", 18),
        // IF A>1 THEN PRINT 12345 ELSE LEFT$(A$,0):REM x
        std::string("\x8B\x20\x41\xEE\x12\x20\xDA\x20\x91\x20\x1C\x39\x30\x20\x3A\xA1\x20\xFF"
                    "\x81\x28\x41\x24\x2C\x11\x29\x3A\x8F\x20\x78",
                    29),
        // DATA 1,2,"\x01A graphic",&HFF
        std::string("\x84\x20\x31\x2C\x32\x2C\x22\x01\x41\x80\xE0\x22\x2C\x26\x48\x46\x46", 17),
        // A=1.5:B#=3.1415926535898#:X=SIN(A)*COS(B)
        std::string("\x41\xEF\x1D\x41\x15\x00\x00\x3A\x42\x23\xEF\x1F\x41\x31\x41\x59\x26\x53"
                    "\x58\x98\x3A\x58\xEF\xFF\x89\x28\x41\x29\xF3\xFF\x8C\x28\x42\x29",
                    34),
        // LOCATE 9,5:PRINT"HELLO";:'comment with katakana
        std::string("\xD8\x20\x1A\x2C\x16\x3A\x91\x22HELLO\x22;\x3A\x8F\xE6"
                    "comment \xB1\xB2\xB3",
                    29),
        // FOR I=0 TO 255:VPOKE 6144+I,I:NEXT I
        std::string("\x82\x20\x49\xEF\x11\x20\xD9\x20\x0F\xFF\x3A\xC6\x20\x1C\x00\x18\xF1\x49"
                    "\x2C\x49\x3A\x83\x20\x49",
                    24),
    };
    std::string out = "\xFF";
    out.reserve(targetBytes + 64);
    std::uint32_t number = 10;
    for (std::size_t i = 0; out.size() < targetBytes; ++i) {
        const std::string& body = bodies[i % std::size(bodies)];
        out += '\x01';
        out += '\x80';
        out += static_cast<char>(number & 0xFF);
        out += static_cast<char>((number >> 8) & 0xFF);
        out += body;
        out += '\0';
        number = (number + 10) % 65536;
    }
    out.append(2, '\0');
    return out;
}

// An ASCII listing of about targetBytes with CR LF line ends, its line
// numbers from 10 to 65520 in steps of 10, again and again (lineNumbers of
// them; by default all, which MSX-BASIC allows).
inline std::string AsciiListing(std::size_t targetBytes, std::size_t lineNumbers = 6552) {
    static const char* const bodies[] = {
        "PRINT \"SCORE:\";S:GOTO 100",
        "IF A>1 THEN PRINT 12345 ELSE LEFT$(A$,0):REM x",
        "DATA 1,2,\"\x01"
        "A graphic\",&HFF",
        "A=1.5:B#=3.1415926535898#:X=SIN(A)*COS(B)",
        "LOCATE 10,5:PRINT\"HELLO\";:'comment \xB1\xB2\xB3",
        "FOR I=0 TO 255:VPOKE 6144+I,I:NEXT I",
    };
    std::string out;
    out.reserve(targetBytes + 64);
    for (std::size_t i = 0; out.size() < targetBytes; ++i) {
        out += std::to_string(10 + 10 * (i % lineNumbers));
        out += ' ';
        out += bodies[i % std::size(bodies)];
        out += "\r\n";
    }
    return out;
}

// An ASCII listing that tokenizes to a program MSX-BASIC can hold: the same
// lines, their numbers only 10 to 7800, each typed again and again, so that
// the last of each, 780 lines, fit below 0xFFFF from 0x8001.
inline std::string TokenizableListing(std::size_t targetBytes) {
    return AsciiListing(targetBytes, 780);
}

// An ASCII listing of exactly lines lines, numbered 1 to lines, with PRINT on
// every one, CR LF line ends and about targetBytes in all: each line is
// filled up to its share with a comment.
inline std::string AsciiListingOfLines(int lines, std::size_t targetBytes) {
    static const char* const bodies[] = {
        "PRINT \"SCORE:\";S:GOTO 100",   "IF A>1 THEN PRINT 12345 ELSE X=0",
        "PRINT USING \"##\";A:DATA 1,2", "A=1.5:PRINT SIN(A)*COS(B)",
        "LOCATE 10,5:PRINT\"HI\";",      "FOR I=0 TO 9:PRINT I:NEXT I",
    };
    std::string out;
    out.reserve(targetBytes + 64);
    for (int line = 1; line <= lines; ++line) {
        out += std::to_string(line);
        out += ' ';
        out += bodies[line % std::size(bodies)];
        const std::size_t share =
            targetBytes * static_cast<std::size_t>(line) / static_cast<std::size_t>(lines);
        if (out.size() + 4 < share) {
            out += ":'";
            out.append(share - out.size() - 2, 'x');
        }
        out += "\r\n";
    }
    return out;
}

// The shapes of tokenized program that once made the program map slow or
// large, for its benchmarks: one variable written 100,000 ways (AB0=1,
// AB1=1, ...), the same with marks and arrays (X10(1)=X10%+LEN(X10$)), one
// jump a line, a line pointer (0x0D) a line at no line, and ON ... GOTO lists
// of 60 targets. Line numbers go up by 10 and wrap below 65530.
enum class MapShape { Spellings, MarkedSpellings, Jumps, Pointers, OnLists };

inline std::string MapShapeProgram(MapShape shape, std::size_t targetBytes) {
    auto word = [](std::string& out, unsigned value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    std::string out = "\xFF";
    out.reserve(targetBytes + 512);
    std::string body;
    unsigned number = 10;
    unsigned name = 0;
    while (out.size() < targetBytes) {
        body.clear();
        switch (shape) {
            case MapShape::Spellings:
                for (int i = 0; i < 10; ++i, name = (name + 1) % 100000) {
                    if (i > 0) body += ':';
                    body += "AB" + std::to_string(name) + "\xEF\x12";  // ABn=1
                }
                break;
            case MapShape::MarkedSpellings:
                for (int i = 0; i < 4; ++i, name = (name + 1) % 100000) {
                    const std::string n = "X1" + std::to_string(name);
                    if (i > 0) body += ':';
                    // X1n(1)=X1n%+LEN(X1n$)
                    body += n + "(\x12)\xEF" + n + "%\xF1\xFF\x92(" + n + "$)";
                }
                break;
            case MapShape::Jumps:
                body += '\x89';  // GOTO
                body += '\x0E';
                word(body, (number + 10) % 65530);
                break;
            case MapShape::Pointers:
                body += '\x89';
                body += '\x0D';
                word(body, 0x8000 + (name++ * 7) % 0x7000);
                break;
            case MapShape::OnLists:
                body += "\x95 X \x89";  // ON X GOTO
                for (unsigned i = 0; i < 60; ++i) {
                    if (i > 0) body += ',';
                    body += '\x0E';
                    word(body, (number + 10 * i) % 65530);
                }
                break;
        }
        out += "\x01\x80";
        word(out, number);
        out += body;
        out += '\0';
        number = (number + 10) % 65530;
    }
    out.append(2, '\0');
    return out;
}

}  // namespace quillon::bench
