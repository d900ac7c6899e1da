#include "KindCases.h"

#include "FiveLineProgram.h"

namespace quillon::test {

const std::vector<KindCase>& KindCases() {
    using namespace std::string_literals;
    constexpr auto T = ProgramKind::Tokenized;
    constexpr auto A = ProgramKind::Ascii;
    constexpr auto Program = ContentKind::Tokenized;
    constexpr auto Listing = ContentKind::Ascii;
    constexpr auto Binary = ContentKind::Binary;
    constexpr auto None = ContentKind::Unknown;
    // A first line of blanks that ends at the last byte looked at.
    const std::string blanks(KindLookAhead - 1, ' ');
    static const std::vector<KindCase> cases = {
        {"program under a listing name", FiveLineProgramBytes, "GAME.ASC", Program, T},
        {"program without an extension", FiveLineProgramBytes, "NPLAYER", Program, T},
        {"program under another name", FiveLineProgramBytes, "NPLAYER.PRG", Program, T},
        {"0xFF alone", "\xFF", "X.TXT", Program, T},
        {"listing under a program name", "10 PRINT\r\n", "GAME.BAS", Listing, A},
        {"listing ended by its mark", "10 PRINT\r\n20 END\r\n\x1A", "LISTING.BAS", Listing, A},
        {"line number 0", "0 END\n", "game.bas", Listing, A},
        {"blanks and line ends first", "  \r\n\n\r 20 END\n", "X.Bas", Listing, A},
        {"empty lines first", "\r\n  \n 5 CLS\n", "game.bas", Listing, A},
        {"text under a program name", "PRINT 10\n", "NOTES.BAS", None, T},
        {"text under another name", "PRINT 10\n", "NOTES.TXT", None, A},
        {"text under a name with .BAS inside", "PRINT 10\n", "A.BAS.TXT", None, A},
        {"text without an extension", "PRINT 10\n", "PROG", None, A},
        {"text without a name", "PRINT 10\n", "", None, A},
        {"a TAB is no blank", "\t10 END\n", "X.BAS", None, T},
        {"NUL before the number",
         "\x00"
         "10 END\n"s,
         "X.BAS", None, T},
        {"0xFF after a blank", " \xFF\x01", "X.ASC", None, A},
        {"end-of-file mark only", "\x1A", "X.BAS", None, T},
        {"blanks and the end-of-file mark", "  \r\n\x1A", "TEXT.BAS", None, T},
        {"blanks only", "   \r\n", "BLANK.ASC", None, A},
        {"empty, program name", "", "EMPTY.BAS", None, T},
        {"empty, other name", "", "EMPTY.ASC", None, A},
        {"binary file, program name", "\xFE\x00\xC0\x10\xC0\x00\xC0", "CODE.BAS", Binary, T},
        {"binary file, other name", "\xFE\x00\xC0\x10\xC0\x00\xC0", "CODE.BIN", Binary, A},
        {"digit at the last byte looked at", blanks + "10 END\n", "X.BAS", Listing, A},
        {"digit past the look-ahead", blanks + " 10 END\n", "X.BAS", None, T},
        {"line of blanks past the look-ahead, other name", blanks + " 10 END\n", "X.ASC", None, A},
    };
    return cases;
}

}  // namespace quillon::test
