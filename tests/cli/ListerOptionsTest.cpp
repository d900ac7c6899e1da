// quillon-list's arguments, parsed in-process: what each row asks for, or
// the message that names the argument that is wrong.
#include "cli/ListerOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/ListerModes.h"

namespace quillon {
namespace {

// The parse in a line: "help", "charset list", "wrong: MESSAGE", or the mode
// (with its value), the output, each option given and the files.
std::string Summary(const ParsedArguments& parsed) {
    switch (parsed.outcome) {
        case ParsedArguments::Outcome::Help: return "help";
        case ParsedArguments::Outcome::Version: return "version";
        case ParsedArguments::Outcome::ListCharsets: return "charset list";
        case ParsedArguments::Outcome::Wrong: return "wrong: " + parsed.error;
        case ParsedArguments::Outcome::Run: break;
    }
    const ListerOptions& o = parsed.options;
    std::string s = o.mode->flag.empty() ? "listing" : std::string(o.mode->flag);
    if (!o.modeValue.empty()) s += " " + o.modeValue;
    if (!o.output->flag.empty()) s += " " + std::string(o.output->flag);
    if (o.kind) s += *o.kind == ProgramKind::Tokenized ? " as=bas" : " as=asc";
    if (o.decode.rendering == Rendering::Msx) s += " msx";
    if (o.charset) s += " set=" + std::string(Describe(*o.charset).name);
    if (!o.outPath.empty()) s += " o=" + o.outPath;
    if (o.base) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*o.base));
        s += std::string(" base=") + hex;
    }
    s += " [";
    for (std::size_t i = 0; i < o.files.size(); ++i) s += (i == 0 ? "" : " ") + o.files[i];
    return s + "]";
}

struct Row {
    std::vector<std::string> args;
    std::string parsed;
};

TEST(ListerOptions, EachRowParsesOrNamesTheWrongArgument) {
    const Row rows[] = {
        // What each mode and option asks for.
        {{"a.bas"}, "listing [a.bas]"},
        {{"a.bas", "B.ASC", "d.dsk::G.BAS"}, "listing [a.bas B.ASC d.dsk::G.BAS]"},
        {{"--xref", "a.bas"}, "listing --xref [a.bas]"},
        {{"--stats", "--msx", "a.bas"}, "listing --stats msx [a.bas]"},
        {{"--jumps", "a.bas", "b.asc"}, "listing --jumps [a.bas b.asc]"},
        {{"--as", "asc", "--variables", "a.bas"}, "listing --variables as=asc [a.bas]"},
        {{"--check", "a.bas"}, "listing --check [a.bas]"},
        {{"--as", "bas", "--as", "asc", "a"}, "listing as=asc [a]"},  // the last --as counts
        {{"--charset", "jp", "a"}, "listing set=jp [a]"},
        {{"-o", "out.asc", "--msx", "a.bas"}, "listing msx o=out.asc [a.bas]"},
        {{"--xref", "-o", "out.asc", "a.bas"}, "listing --xref o=out.asc [a.bas]"},
        {{"--msx", "--msx", "a"}, "listing msx [a]"},
        {{"--ls", "a.dsk", "b.zip"}, "--ls [a.dsk b.zip]"},
        {{"--ls", "--ls", "a.dsk"}, "--ls [a.dsk]"},
        {{"--extract", "out", "--as", "asc", "--charset", "intl", "a.dsk"},
         "--extract out as=asc set=intl [a.dsk]"},
        {{"--tokenize", "a.asc"}, "--tokenize [a.asc]"},
        {{"--tokenize", "--base", "&hD001", "-o", "a.bas", "a.asc"},
         "--tokenize o=a.bas base=D001 [a.asc]"},
        {{"--tokenize", "--base", "0XFFFF", "a.asc"}, "--tokenize base=FFFF [a.asc]"},
        // RENUM's arguments may be left out: a FILE is none of them.
        {{"--renum", "100,,5", "-o", "b.bas", "a.bas"}, "--renum 100,,5 o=b.bas [a.bas]"},
        {{"--renum", "a.bas"}, "--renum [a.bas]"},
        {{"--renum", ",20", "--as", "asc", "a"}, "--renum ,20 as=asc [a]"},
        {{"--renum", "10", "20"}, "--renum 10 [20]"},
        {{"--addresses", "--msx", "--base", "0xC001", "a.asc", "b.bas"},
         "--addresses msx base=C001 [a.asc b.bas]"},
        {{"--base", "0", "--tokenize", "a.asc"}, "--tokenize base=0000 [a.asc]"},
        {{"--base", "32769", "--tokenize", "a.asc"}, "--tokenize base=8001 [a.asc]"},
        {{"--", "--xref", "-o"}, "listing [--xref -o]"},
        {{"-", "a"}, "listing [- a]"},
        {{"a", "--help", "--bogus"}, "help"},
        {{"-h"}, "help"},
        {{"--version", "--bogus"}, "version"},
        {{"a", "--version"}, "version"},
        {{"--charset", "list", "--bogus"}, "charset list"},
        // A usage error names the argument that is wrong.
        {{}, "wrong: no FILE given"},
        {{"--msx"}, "wrong: no FILE given"},
        {{"--bogus", "a"}, "wrong: --bogus: no such option"},
        {{"-x", "a"}, "wrong: -x: no such option"},
        {{"a", "--as"}, "wrong: --as: bas or asc is missing"},
        {{"--as", "txt", "a"}, "wrong: --as txt: neither bas nor asc"},
        {{"--charset"}, "wrong: --charset: NAME is missing"},
        {{"--charset", "xx", "a"}, "wrong: no character set \"xx\" (see --charset list)"},
        {{"--charset", "intl", "--charset", "jp", "a"}, "wrong: --charset jp: given twice"},
        {{"--charset", "intl", "--charset", "list"}, "wrong: --charset list: given twice"},
        {{"-o"}, "wrong: -o: OUT is missing"},
        {{"-o", "", "a"}, "wrong: -o '': an empty name names nothing"},
        {{"-o", "x", "-o", "y", "a"}, "wrong: -o y: given twice"},
        {{"-o", "x", "a", "b"}, "wrong: -o x: only with one FILE, not 2"},
        {{"--xref", "--stats", "a"}, "wrong: --stats: not with --xref"},
        {{"--xref", "--xref", "a"}, "wrong: --xref: given twice"},
        {{"--check", "--variables", "a"}, "wrong: --variables: not with --check"},
        {{"--extract", "d", "--jumps", "a.dsk"}, "wrong: --jumps: not with --extract d"},
        {{"--ls", "--xref", "a.dsk"}, "wrong: --xref: not with --ls"},
        {{"--xref", "--ls", "a.dsk"}, "wrong: --xref: not with --ls"},
        {{"-o", "x", "--ls", "a.dsk"}, "wrong: -o x: not with --ls"},
        {{"--ls", "--extract", "d", "a.dsk"}, "wrong: --extract d: not with --ls"},
        {{"--extract"}, "wrong: --extract: DIR is missing"},
        {{"--extract", "", "a.dsk"}, "wrong: --extract '': an empty name names nothing"},
        {{"--extract", "d", "--extract", "e", "a.dsk"}, "wrong: --extract e: given twice"},
        {{"--extract", "d", "--stats", "a.dsk"}, "wrong: --stats: not with --extract d"},
        {{"--base", "0x8001", "a.asc"},
         "wrong: --base 0x8001: only with --tokenize or --renum or --addresses"},
        {{"--renum", "a.bas", "b.bas"}, "wrong: --renum: takes one FILE, not 2"},
        {{"--renum", "10", "--xref", "a.bas"}, "wrong: --xref: not with --renum 10"},
        {{"--ls", "--base", "1", "a.dsk"}, "wrong: --base 1: not with --ls"},
        {{"--tokenize", "--base"}, "wrong: --base: ADDR is missing"},
        {{"--tokenize", "--base", "1", "--base", "2", "a"}, "wrong: --base 2: given twice"},
        {{"--tokenize", "a", "b"}, "wrong: --tokenize: takes one FILE, not 2"},
        {{"--tokenize", "--msx", "a"}, "wrong: --msx: not with --tokenize"},
        {{"--tokenize", "--as", "asc", "a"}, "wrong: --as asc: not with --tokenize"},
        {{"--tokenize", "--charset", "jp", "a"}, "wrong: --charset jp: not with --tokenize"},
        {{"--tokenize", "--stats", "a"}, "wrong: --stats: not with --tokenize"},
        {{"--tokenize", "--ls", "a"}, "wrong: --ls: not with --tokenize"},
    };
    for (const Row& row : rows) {
        std::string args;
        for (const std::string& arg : row.args) args += " '" + arg + "'";
        SCOPED_TRACE(args);
        EXPECT_EQ(Summary(ParseListerArguments(row.args)), row.parsed);
    }
}

// --base takes 0 to 0xFFFF, in decimal, as 0x or as &H in either case; the
// message quotes what it was given.
TEST(ListerOptions, BaseAddresses) {
    for (const char* wrong : {"0x10000", "65536", "&H", "0x", "0xG", "-1", "1e3", "", "&O17"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(Summary(ParseListerArguments({"--tokenize", "--base", wrong, "a"})),
                  std::string("wrong: --base ") + (*wrong == '\0' ? "''" : wrong) +
                      ": not an address from 0 to 0xFFFF (0xD001, &HD001)");
    }
    EXPECT_EQ(Summary(ParseListerArguments({"--tokenize", "--base", "&Hffff", "a"})),
              "--tokenize base=FFFF [a]");
}

}  // namespace
}  // namespace quillon
