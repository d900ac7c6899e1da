// quillon-list --jumps, --variables and --check as a shell runs them: the same
// text for a program's two forms, every input form, and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ListerRun.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using Result = test::ListerResult;

Result Lister(const std::string& args) {
    return test::RunListerIn(test::ImageDir(), args);
}

const std::string Listing =
    "10 GOSUB 100:GOTO 999\r\n"
    "20 ON X GOTO 10,35,40\r\n"
    "30 SCALE=1:SCREW=2:LIST 10-5000\r\n"
    "40 A%(1)=SC$\r\n"
    "100 RETURN\r\n\x1A";

// The same program as MSX-BASIC stores it.
const std::string Program = test::TokenizedProgram({
    {10, {0x8D, 0x20, 0x0E, 0x64, 0x00, 0x3A, 0x89, 0x20, 0x0E, 0xE7, 0x03}},
    {20,
     {0x95, 0x20, 0x58, 0x20, 0x89, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x23, 0x00, 0x2C, 0x0E,
      0x28, 0x00}},
    {30, {0x53, 0x43, 0x41, 0x4C, 0x45, 0xEF, 0x12, 0x3A, 0x53, 0x43, 0x52, 0x45, 0x57,
          0xEF, 0x13, 0x3A, 0x93, 0x20, 0x0E, 0x0A, 0x00, 0xF2, 0x0E, 0x88, 0x13}},
    {40, {0x41, 0x25, 0x28, 0x12, 0x29, 0xEF, 0x53, 0x43, 0x24}},
    {100, {0x8E}},
});

const std::string Jumps =
    "10\t20,30\n"
    "35\t20\tmissing\n"
    "40\t20\n"
    "100\t10\n"
    "999\t10\tmissing\n"
    "5000\t30\tmissing\n";

const std::string Variables =
    "A%()\tA%\t40\n"
    "SC\tSCALE,SCREW\t30\n"
    "SC$\tSC$\t40\n"
    "X\tX\t20\n";

std::string Findings(const std::string& file) {
    return file + ":10: jump to line 999, which does not exist\n" + file +
           ":20: jump to line 35, which does not exist\n" + file +
           ":30: SCALE and SCREW are one variable to MSX-BASIC: SC\n";
}

TEST(QuillonListProgramMap, BothFormsOfAProgramPrintTheSame) {
    test::WriteBytes("MAP.ASC", Listing);
    test::WriteBytes("MAP.BAS", Program);
    for (const char* file : {"MAP.ASC", "MAP.BAS"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Lister(std::string("--jumps ") + file), (Result{0, Jumps, ""}));
        EXPECT_EQ(Lister(std::string("--variables ") + file), (Result{0, Variables, ""}));
        EXPECT_EQ(Lister(std::string("--check ") + file), (Result{1, Findings(file), ""}));
        // The listing's rendering changes nothing of the program.
        EXPECT_EQ(Lister(std::string("--msx --jumps ") + file), (Result{0, Jumps, ""}));
    }
}

TEST(QuillonListProgramMap, CheckOverEveryInputForm) {
    test::WriteBytes("MAP.ASC", Listing);
    test::WriteBytes("CLEAN.ASC", "10 GOSUB 20:END\r\n20 RETURN\r\n");
    test::WriteBytes("MAPS.zip", test::Zip({{"GAMES/MAP.BAS", Program}}));
    EXPECT_EQ(Lister("--check CLEAN.ASC"), (Result{0, "", ""}));
    EXPECT_EQ(Lister("--check MAPS.zip::games/map.bas"),
              (Result{1, Findings("MAPS.zip::games/map.bas"), ""}));
    // Many files: each finding names its own; a file that does not load is
    // told and the rest are checked.
    const Result many = Lister("--check CLEAN.ASC MAP.ASC NONE.ASC MAPS.zip::games/map.bas");
    EXPECT_EQ(many.status, 1);
    EXPECT_EQ(many.out, Findings("MAP.ASC") + Findings("MAPS.zip::games/map.bas"));
    EXPECT_NE(many.err.find("NONE.ASC"), std::string::npos) << many.err;
}

// A line MSX-BASIC would not take as written is a finding of --check, and
// --jumps and --variables print what they can read and say on standard
// error which lines they could not read whole.
TEST(QuillonListProgramMap, LinesNotReadAsWrittenAreNeverPassedInSilence) {
    test::WriteBytes("BAD.ASC",
                     "10 GOTO 99:A=&H10000\r\n30 GOTO 99999\r\n40 END\r\n20 END\r\n40 END\r\n"
                     "GOTO 40\r\n");
    const Result check = Lister("--check BAD.ASC");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, "");
    const std::string findings[] = {
        "BAD.ASC: file line 6: no line number at its start (Direct statement in file)\n",
        "BAD.ASC:10: Overflow: &H10000",
        "BAD.ASC:10: jump to line 99, which does not exist\n",
        "BAD.ASC:20: line 20 comes after line 40 in the file; MSX-BASIC keeps its lines in number "
        "order\n",
        "BAD.ASC:30: line number 99999 is above 65529\n",
        "BAD.ASC:40: line 40 comes again at file line 5; MSX-BASIC keeps the later one\n",
    };
    std::size_t at = 0;
    for (const std::string& finding : findings) {
        SCOPED_TRACE(finding);
        const std::size_t found = check.out.find(finding, at);
        ASSERT_NE(found, std::string::npos) << check.out;
        at = found + finding.size();
    }
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 6) << check.out;

    const Result jumps = Lister("--jumps BAD.ASC");
    EXPECT_EQ(jumps.status, 1);
    EXPECT_EQ(jumps.out, "99\t10\tmissing\n");
    const Result variables = Lister("--variables BAD.ASC");
    EXPECT_EQ(variables.status, 1);
    EXPECT_EQ(variables.out, "A\tA\t10\n");
    for (const Result* r : {&jumps, &variables}) {
        EXPECT_NE(r->err.find("BAD.ASC: file line 6:"), std::string::npos) << r->err;
        EXPECT_NE(r->err.find("BAD.ASC:10:"), std::string::npos) << r->err;
        EXPECT_NE(r->err.find("BAD.ASC:30:"), std::string::npos) << r->err;
        // A line read whole, if out of its place, is no line left unread.
        EXPECT_EQ(r->err.find("BAD.ASC:20:"), std::string::npos) << r->err;
        EXPECT_EQ(r->err.find("BAD.ASC:40:"), std::string::npos) << r->err;
    }
}

TEST(QuillonListProgramMap, UsageErrors) {
    test::WriteBytes("MAP.ASC", Listing);
    for (const char* args : {"--check", "--check --jumps MAP.ASC", "--variables --xref MAP.ASC",
                             "--check --ls MAP.ASC"}) {
        SCOPED_TRACE(args);
        const Result r = Lister(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(r.err.ends_with("\nTry 'quillon-list --help'.\n")) << r.err;
    }
}

}  // namespace
}  // namespace quillon
