// quillon-list --tokenize as a shell runs it: where the program goes, the
// address it is made for, and the errors, after which nothing is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ListerRun.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using Result = test::ListerResult;

const std::string Listing = "10 PRINT\r\n20 GOTO 10\r\n\x1A";
const std::string Program =
    test::TokenizedProgram({{10, {0x91}}, {20, {0x89, 0x20, 0x0E, 0x0A, 0x00}}});

Result RunLister(const std::string& args) {
    return test::RunListerIn(test::ImageDir(), args);
}

std::string Written(const std::string& name) {
    return test::ReadFile(test::ImageDir() + name);
}

TEST(TokenizeCommand, WritesTheProgramToOutOrToStandardOutput) {
    test::WriteBytes("IN.ASC", Listing);
    std::remove((test::ImageDir() + "OUT.BAS").c_str());
    Result r = RunLister("--tokenize -o OUT.BAS IN.ASC");
    EXPECT_EQ(r, (Result{0, "", ""}));
    EXPECT_EQ(Written("OUT.BAS"), Program);

    r = RunLister("--tokenize IN.ASC");
    EXPECT_EQ(r, (Result{0, Program, ""}));
}

TEST(TokenizeCommand, ReadsAMemberOfAnImage) {
    test::WriteBytes("LISTINGS.zip", test::Zip({{"GAME.ASC", Listing}}));
    const Result r = RunLister("--tokenize LISTINGS.zip::game.asc");
    EXPECT_EQ(r, (Result{0, Program, ""}));
}

TEST(TokenizeCommand, TheBaseAddressInEitherNotation) {
    test::WriteBytes("IN.ASC", Listing);
    const std::string atD001 =
        test::TokenizedProgramAt(0xD001, {{10, {0x91}}, {20, {0x89, 0x20, 0x0E, 0x0A, 0x00}}});
    for (const char* base : {"0xD001", "0Xd001", "'&HD001'", "'&hd001'", "53249"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(RunLister(std::string("--tokenize --base ") + base + " IN.ASC"),
                  (Result{0, atD001, ""}));
    }
}

TEST(TokenizeCommand, StandardOutputIsNoTerminal) {
    test::WriteBytes("IN.ASC", Listing);
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string command = "cd '" + test::ImageDir() + "' && " + QUILLON_LIST_EXE +
                                " --tokenize IN.ASC >" + ::ptsname(terminal) +
                                " 2>lister.err </dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    EXPECT_EQ(Written("lister.err"),
              "quillon-list: a tokenized program is not written to a terminal: give -o OUT, or "
              "send the output to a file or a pipe\n");
    // Nothing to read: no bytes, or the hang-up of a terminal closed unused.
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    char byte = 0;
    EXPECT_LE(::read(terminal, &byte, 1), 0) << "nothing reached the terminal";
    ::close(terminal);
}

TEST(TokenizeCommand, ErrorsWriteNothing) {
    test::WriteBytes("IN.ASC", Listing);
    test::WriteBytes("WRONG.ASC", "10 PRINT\r\n20 A=&H10000\r\n");
    test::WriteBytes("GAME.BAS", Program);
    struct Case {
        const char* args;
        Result expected;
    } cases[] = {
        {"--tokenize -o OUT.BAS WRONG.ASC",
         {1, "",
          "quillon-list: WRONG.ASC:20: Overflow: &H10000 is above &HFFFF (file line 2): "
          "nothing written\n"}},
        {"--tokenize WRONG.ASC",
         {1, "",
          "quillon-list: WRONG.ASC:20: Overflow: &H10000 is above &HFFFF (file line 2): "
          "nothing written\n"}},
        {"--tokenize -o OUT.BAS GAME.BAS",
         {1, "",
          "quillon-list: GAME.BAS: a tokenized program already: --tokenize takes an "
          "ASCII listing (list it to get one)\n"}},
        {"--tokenize -o OUT.BAS MISSING.ASC",
         {1, "", "quillon-list: MISSING.ASC: cannot be opened for reading\n"}},
        {"--tokenize -o IN.ASC IN.ASC",
         {1, "", "quillon-list: IN.ASC: the output file is the input IN.ASC: nothing written\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        test::WriteBytes("OUT.BAS", "as it was");
        EXPECT_EQ(RunLister(c.args), c.expected);
        EXPECT_EQ(Written("OUT.BAS"), "as it was");
        EXPECT_EQ(Written("IN.ASC"), Listing);
    }
}

TEST(TokenizeCommand, UsageErrors) {
    test::WriteBytes("IN.ASC", Listing);
    for (const char* args :
         {"--tokenize", "--tokenize IN.ASC IN.ASC", "--tokenize --msx IN.ASC",
          "--tokenize --xref IN.ASC", "--tokenize --as asc IN.ASC",
          "--tokenize --charset jp IN.ASC", "--tokenize --ls IN.ASC", "--base 0x8001 IN.ASC",
          "--tokenize --base IN.ASC", "--tokenize --base 1 --base 2 IN.ASC"}) {
        SCOPED_TRACE(args);
        const Result r = RunLister(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.ends_with("\nTry 'quillon-list --help'.\n")) << r.err;
    }
    for (const char* base : {"0x10000", "&H", "0xG", "-1", "65536"}) {
        SCOPED_TRACE(base);
        const Result r = RunLister(std::string("--tokenize --base '") + base + "' IN.ASC");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                  std::string("quillon-list: --base ") + base +
                      ": not an address from 0 to 0xFFFF (0xD001, &HD001)");
    }
}

}  // namespace
}  // namespace quillon
