#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace quillon::test {

// Random ASCII listings as people type them: keywords in any letter case,
// run together or not, names with digits, constants in all their forms,
// strings, DATA, comments, CALL, ELSE and lists of line numbers, blank lines,
// lines out of order and typed twice, CR LF or LF line ends.
//
// They keep to what MSX-BASIC's LIST writes back as it was typed, so that the
// listing of a tokenized one tokenizes to the same bytes:
// - no double in exponent form: LIST writes a double's exponent with E,
//   which reads back as a single (a double has at most 14 digits before its
//   point, none after it beyond them, and no D);
// - a ? only where a statement starts, as PRINT could join the letters before
//   it into another keyword (L? would read back as LPRINT);
// - constants and names end before anything that could continue them, and
//   line numbers follow the keywords that take them only;
// - strings, comments and DATA hold no CR (it would end the line), and no
//   byte of 0x80 or more right after a colon (ELSE and REM are stored so);
// - no bytes that the decoder takes for constants, outside strings.
class RandomListing {
  public:
    explicit RandomListing(std::uint32_t seed) : rng_(seed) {}

    std::string Generate(int lineCount) {
        std::string out;
        const bool crlf = Chance(2);
        for (int i = 0; i < lineCount; ++i) {
            if (Chance(8))
                out += Chance(2) ? "" : "  ";  // a blank line
            else {
                const int number = Chance(4) ? Uniform(0, 65529) : Uniform(1, 60) * 10;
                if (Chance(6)) out += ' ';
                out += std::to_string(number);
                if (!Chance(5)) out += ' ';
                Body(out);
            }
            out += crlf ? "\r\n" : "\n";
        }
        if (Chance(3)) out += '\x1A';
        return out;
    }

  private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }
    template <std::size_t N>
    const char* Pick(const std::array<const char*, N>& from) {
        return from[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
    }

    void Body(std::string& out) {
        // A line always holds something, not only blanks: those alone delete it.
        out += static_cast<char>('A' + Uniform(0, 25));
        bool data = false;  // the last statement is DATA, which an apostrophe does not end
        for (int s = Uniform(1, 3); s > 0; --s) {
            out += ':';
            const int kind = Uniform(0, 9);
            data = kind == 0;
            switch (kind) {
                case 0: Data(out); break;
                case 1: Call(out); break;
                case 2: Jump(out); break;
                case 3: out += Chance(2) ? "?" : "print "; [[fallthrough]];
                default: Expression(out, Uniform(1, 5)); break;
            }
        }
        switch (Uniform(data ? 1 : 0, 7)) {
            case 0:
                out += "'";
                Text(out, Uniform(0, 20), false);
                break;
            case 1:
                out += ":REM ";
                Text(out, Uniform(0, 20), false);
                break;
            default: break;
        }
    }

    void Expression(std::string& out, int elements) {
        static constexpr std::array<const char*, 24> keywords = {
            "FOR",  "to",    "Step", "NEXT",   "LOCATE", "COLOR", "screen", "PSET",
            "LINE", "INPUT", "LEN(", "LEFT$(", "mid$(",  "CHR$(", "SIN(",   "INT(",
            "AND",  "OR",    "NOT",  "MOD",    "TAB(",   "SPC(",  "VPOKE",  "INKEY$"};
        static constexpr std::array<const char*, 12> operators = {"=",  "+", "-", "*",  "/",  "^",
                                                                  "\\", "<", ">", "<>", ">=", "<="};
        // A constant or a name is followed by something that cannot continue it.
        static constexpr std::array<const char*, 5> separators = {" ", ",", ";", "(", ")"};
        for (int e = 0; e < elements; ++e) {
            switch (Uniform(0, 6)) {
                case 0:
                    out += Pick(keywords);
                    if (Chance(2)) continue;
                    break;
                case 1: Name(out); break;
                case 2:
                    out += Pick(operators);
                    if (Chance(2)) continue;
                    break;
                case 3: String(out); break;
                case 4: Radix(out); break;
                default: Number(out); break;
            }
            out += Pick(separators);
        }
    }

    void Name(std::string& out) {
        out += static_cast<char>((Chance(2) ? 'a' : 'A') + Uniform(0, 25));
        for (int n = Uniform(0, 2); n > 0; --n)
            out += Chance(2) ? static_cast<char>('0' + Uniform(0, 9))
                             : static_cast<char>('A' + Uniform(0, 25));
        if (Chance(3)) out += "$%!#"[Uniform(0, 3)];
    }

    void Digits(std::string& out, int count) {
        for (int i = 0; i < count; ++i) out += static_cast<char>('0' + Uniform(0, 9));
    }

    void Number(std::string& out) {
        switch (Uniform(0, 5)) {
            case 0: out += std::to_string(Uniform(0, 9)); break;
            case 1: out += std::to_string(Uniform(0, 40000)); break;
            case 2: out += std::to_string(Uniform(0, 32767)) + "%"; break;
            case 3: {  // a single of up to six digits, typed in any form
                std::string digits(1, static_cast<char>('1' + Uniform(0, 8)));
                Digits(digits, Uniform(0, 5));
                switch (Uniform(0, 2)) {
                    case 0: break;
                    case 1:
                        digits.insert(
                            static_cast<std::size_t>(Uniform(0, static_cast<int>(digits.size()))),
                            1, '.');
                        break;
                    default: digits = "0.00" + digits; break;
                }
                out += digits;
                switch (Uniform(0, 3)) {
                    case 0: out += '!'; break;
                    case 1:
                        out += Chance(2) ? 'E' : 'e';
                        out += std::to_string(Uniform(-30, 30));
                        break;
                    default: break;
                }
                break;
            }
            default: {  // a double that LIST writes without an exponent
                const int whole = Uniform(1, 14);
                out += static_cast<char>('1' + Uniform(0, 8));
                Digits(out, whole - 1);
                if (Chance(2)) {
                    out += '.';
                    Digits(out, Uniform(0, 14 - whole));
                }
                out += '#';
                break;
            }
        }
    }

    void Radix(std::string& out) {
        static constexpr std::array<const char*, 3> prefixes = {"&H", "&h", "&O"};
        const char* prefix = Pick(prefixes);
        out += prefix;
        const bool hex = prefix[1] != 'O';
        for (int n = Uniform(0, hex ? 4 : 5); n > 0; --n)
            out += hex ? "0123456789ABCDEFabcdef"[Uniform(0, 21)]
                       : static_cast<char>('0' + Uniform(0, 7));
        if (Chance(5)) out += "&B101";
    }

    // Any bytes but CR, LF and 0, and none from 0x80 up right after a colon.
    void Text(std::string& out, int count, bool inString) {
        for (int i = 0; i < count; ++i) {
            int c;
            do c = Uniform(1, 255);
            while (c == '\r' || c == '\n' || (inString && c == '"') ||
                   (c >= 0x80 && !out.empty() && out.back() == ':'));
            out += static_cast<char>(c);
        }
    }

    void String(std::string& out) {
        out += '"';
        Text(out, Uniform(0, 10), true);
        out += '"';
    }

    void Data(std::string& out) {
        out += Chance(2) ? "DATA " : "data";
        for (int n = Uniform(1, 5), i = 0; i < n; ++i) {
            if (i > 0) out += ',';
            switch (Uniform(0, 3)) {
                case 0: out += "PRINT GOTO 10"; break;
                case 1: String(out); break;
                case 2: out += std::to_string(Uniform(0, 99999)); break;
                default: out += "abc'x"; break;
            }
        }
    }

    void Call(std::string& out) {
        static constexpr std::array<const char*, 4> names = {"TURBO ON", "turbo off", "SYSTEM",
                                                             "PALETTE"};
        out += Chance(2) ? "CALL " : "_";
        out += Pick(names);
        if (Chance(2)) {
            out += '(';
            Expression(out, Uniform(1, 3));
            out += ')';
        }
    }

    void Jump(std::string& out) {
        static constexpr std::array<const char*, 8> jumps = {
            "GOTO", "gosub ", "IF A THEN ", "RESTORE ", "ON X GOTO ", "LIST ", "RUN ", "GO TO "};
        out += Pick(jumps);
        for (int n = Uniform(1, 3), i = 0; i < n; ++i) {
            if (i > 0) out += Chance(4) ? "-" : ",";
            out += std::to_string(Uniform(0, 65529));
        }
        if (Chance(3)) out += " ELSE " + std::to_string(Uniform(0, 65529));
    }

    std::mt19937 rng_;
};

}  // namespace quillon::test
