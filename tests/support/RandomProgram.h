#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// Random tokenized programs whose ASCII form scans to the same cross-reference
// as the tokens. The ASCII scanner finds names by text, with no word
// boundaries, so the generator keeps to programs where text and tokens agree:
// - elements are separated by characters that are in no keyword name (blank,
//   ",", ";", "(", ")"), so that no two names run together ("ERR" "OR");
// - variables are one letter with an optional type mark, which contains no
//   name (SCORE would hold "OR");
// - constants are positive and &H constants have no digit D, so their text
//   holds neither "-" nor "DEF";
// - no ELSE token (MSX-BASIC keeps it after a colon, where the tokens record
//   no reference and the text does), no keyword token with an empty name,
//   and REM only at the end of a line, never after a colon, with lower-case
//   text after it;
// - strings and comments hold no LF (it would split the line), no CR (the
//   ASCII reader drops it) and no apostrophe or quote inside a string (the
//   scanner would end the scan or the string there); a colon inside a string
//   or DATA is followed by a digit, never by an ELSE or REM token.
class RandomProgram {
  public:
    explicit RandomProgram(std::uint32_t seed) : rng_(seed) {}

    std::string Generate(int lineCount) {
        std::string out = "\xFF";
        for (int i = 0; i < lineCount; ++i) {
            const int number = Uniform(0, 3) == 0 ? Uniform(0, 65535) : Uniform(0, 40) * 10;
            out += '\x01';  // a link word only needs to be non-zero
            out += '\x80';
            out += static_cast<char>(number & 0xFF);
            out += static_cast<char>(number >> 8);
            out += Body();
            out += '\0';
        }
        out.append(2, '\0');
        return out;
    }

    // The characters 1-255 that a string may hold here.
    static bool StringCharacter(int code) {
        return code != 0x0A && code != 0x0D && code != '"' && code != '\'';
    }

  private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    char Byte(int low, int high) { return static_cast<char>(Uniform(low, high)); }

    std::string Body() {
        std::string body;
        const int statements = Uniform(0, 4);
        for (int s = 0; s < statements; ++s) {
            if (s > 0) body += ':';
            if (Uniform(0, 7) == 0) {
                Data(body);
                continue;
            }
            const int elements = Uniform(1, 6);
            for (int e = 0; e < elements; ++e) {
                if (e > 0) body += Separator();
                Element(body);
            }
        }
        switch (Uniform(0, 5)) {
            case 0:  // REM and a remark that names nothing
                if (!body.empty()) body += ' ';
                body += '\x8F';
                body += ' ';
                for (int n = Uniform(0, 12); n > 0; --n) body += "abcxyz0189 ,.;?"[Uniform(0, 14)];
                break;
            case 1:  // the apostrophe comment: any byte but 0, LF, CR and 1
                body += "\x3A\x8F\xE6";
                for (int n = Uniform(0, 12); n > 0; --n) {
                    char c;
                    do c = Byte(2, 255);
                    while (c == '\x0A' || c == '\x0D');
                    body += c;
                }
                break;
            default: break;
        }
        return body;
    }

    char Separator() { return " ,;()"[Uniform(0, 4)]; }

    void Element(std::string& body) {
        switch (Uniform(0, 8)) {
            case 0:
            case 1: Keyword(body); break;
            case 2:  // a function: 0xFF and a second byte with a name
                body += '\xFF';
                body += Byte(0x81, 0xB0);
                break;
            case 3:
                body += static_cast<char>('A' + Uniform(0, 25));
                if (Uniform(0, 1) == 0) body += "$%!#"[Uniform(0, 3)];
                break;
            case 4: IntegerConstant(body); break;
            case 5: BcdConstant(body); break;
            case 6: String(body); break;
            case 7:  // a line pointer and the address it stands for
                body += '\x0D';
                body += Byte(1, 255);
                body += Byte(1, 255);
                break;
            default: body += static_cast<char>('0' + Uniform(0, 9)); break;
        }
    }

    void Keyword(std::string& body) {
        int token;
        do token = Uniform(0x81, 0xFC);
        // DATA and REM have their own statements; ELSE would follow a colon
        // sooner or later; 0xE6 has no name.
        while (token == 0x84 || token == 0x8F || token == 0xA1 || token == 0xE6);
        body += static_cast<char>(token);
    }

    void IntegerConstant(std::string& body) {
        auto word = [&](int value) {
            body += static_cast<char>(value & 0xFF);
            body += static_cast<char>(value >> 8);
        };
        switch (Uniform(0, 5)) {
            case 0: body += static_cast<char>(0x11 + Uniform(0, 9)); break;
            case 1:
                body += '\x0F';
                body += Byte(0, 255);
                break;
            case 2:
                body += '\x1C';
                word(Uniform(0, 65535));
                break;
            case 3:
                body += '\x0E';
                word(Uniform(0, 65535));
                break;
            case 4:
                body += '\x0B';
                word(Uniform(0, 65535));
                break;
            default: {
                int value = 0;
                for (int nibble = 0; nibble < 4; ++nibble) {
                    int digit;
                    do digit = Uniform(0, 15);
                    while (digit == 0xD);
                    value = value * 16 + digit;
                }
                body += '\x0C';
                word(value);
                break;
            }
        }
    }

    void BcdConstant(std::string& body) {
        const bool dbl = Uniform(0, 1) == 1;
        body += dbl ? '\x1F' : '\x1D';
        body += static_cast<char>(0x40 + Uniform(0, 19));
        for (int i = dbl ? 7 : 3; i > 0; --i)
            body += static_cast<char>(Uniform(0, 9) * 16 + Uniform(0, 9));
    }

    void StringCharacters(std::string& body, int count) {
        for (; count > 0; --count) {
            int code;
            do code = Uniform(1, 255);
            while (!StringCharacter(code));
            body += static_cast<char>(code);
            if (code == ':') body += static_cast<char>('0' + Uniform(0, 9));
        }
    }

    void String(std::string& body) {
        body += '"';
        StringCharacters(body, Uniform(0, 10));
        body += '"';
    }

    // DATA with its items: characters, keyword bytes and strings; the
    // statement ends at the colon the caller puts after it, or the line end.
    void Data(std::string& body) {
        body += '\x84';
        body += ' ';
        for (int n = Uniform(0, 6), i = 0; i < n; ++i) {
            if (i > 0) body += ',';
            switch (Uniform(0, 2)) {
                case 0: body += "FOR"; break;  // text that would be a keyword elsewhere
                case 1: String(body); break;
                default: body += Byte(0x81, 0xFE); break;
            }
        }
    }

    std::mt19937 rng_;
};

}  // namespace quillon::test
