#include "renumber/ProgramRenumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

std::string Tokenized(std::string_view listing) {
    const TokenizeResult result = TokenizeListing(listing);
    EXPECT_TRUE(result.Tokenized()) << result.Message();
    return result.program;
}

RenumberRequest Renum(std::uint32_t newNumber, std::optional<std::uint32_t> old = std::nullopt,
                      std::uint32_t step = 10) {
    return {newNumber, old, step};
}

std::vector<std::string> Texts(const RenumberResult& result) {
    std::vector<std::string> texts;
    for (const RenumberWarning& warning : result.warnings) texts.push_back(warning.text);
    return texts;
}

// A listing, RENUM's arguments, the listing MSX-BASIC would list after it,
// and what RENUM prints on the way.
struct RenumberCase {
    const char* name;
    std::string before;
    RenumberRequest request;
    std::string after;
    std::vector<std::string> warnings;
};

const std::vector<RenumberCase>& Cases() {
    static const std::vector<RenumberCase> cases = {
        {"GotoGosubThenElse",
         "10 GOTO 30\n20 GOSUB 10\n30 IF A THEN 10 ELSE 20\n",
         Renum(100),
         "100 GOTO 120\n110 GOSUB 100\n120 IF A THEN 100 ELSE 110\n",
         {}},
        {"RestoreRunReturnResume",
         "10 RESTORE 40\n20 ON ERROR GOTO 50\n30 RUN 10\n40 DATA 1,20,30\n"
         "50 RESUME 10:RESUME NEXT:RETURN 30\n",
         Renum(100, std::nullopt, 5),
         "100 RESTORE 115\n105 ON ERROR GOTO 120\n110 RUN 100\n115 DATA 1,20,30\n"
         "120 RESUME 100:RESUME NEXT:RETURN 110\n",
         {}},
        // The ROM's scan spares only the 0 of ERROR GOTO 0: RESUME 0 is
        // looked up as a line like any other number.
        {"ZeroAfterErrorGotoAndResume",
         "10 ON ERROR GOTO 0\n20 RESUME 0\n",
         Renum(100),
         "100 ON ERROR GOTO 0\n110 RESUME 0\n",
         {"Undefined line 0 in 20"}},
        // ...and renames it where the program has a line 0.
        {"ResumeZeroWithALineZero",
         "0 ON ERROR GOTO 10\n10 RESUME 0:ON ERROR GOTO 0\n",
         Renum(100),
         "100 ON ERROR GOTO 110\n110 RESUME 100:ON ERROR GOTO 0\n",
         {}},
        {"ErlComparisons",
         "10 ON ERROR GOTO 30\n20 ERROR 5\n30 IF ERL=20 OR ERL<>30 THEN END\n",
         Renum(1000, std::nullopt, 1000),
         "1000 ON ERROR GOTO 3000\n2000 ERROR 5\n3000 IF ERL=2000 OR ERL<>3000 THEN END\n",
         {}},
        {"OnListsAndEventTraps",
         "10 ON A GOTO 20,30\n20 ON B GOSUB 30 , 10\n"
         "30 ON INTERVAL=50 GOSUB 10:ON KEY GOSUB 20,,30:ON STRIG GOSUB 10\n",
         Renum(5, std::nullopt, 5),
         "5 ON A GOTO 10,15\n10 ON B GOSUB 15 , 5\n"
         "15 ON INTERVAL=50 GOSUB 5:ON KEY GOSUB 10,,15:ON STRIG GOSUB 5\n",
         {}},
        // RENUM renames every number it finds stored as a line number,
        // RENUM's own and AUTO's included, and reports the range ends that
        // name no line.
        {"ListLlistDeleteRenumAuto",
         "10 LIST 20-30\n20 LLIST -10:LIST 15-\n30 DELETE 10-20:RENUM 10,20,10:AUTO 10,20\n",
         Renum(100),
         "100 LIST 110-120\n110 LLIST -100:LIST 15-\n"
         "120 DELETE 100-110:RENUM 100,110,100:AUTO 100,110\n",
         {"Undefined line 15 in 20"}},
        {"StringsCommentsAndDataKeepTheirNumbers",
         "10 PRINT \"GOTO 10\":REM GOTO 10\n20 DATA GOTO 10,\"20\":GOTO 10\n"
         "30 GOTO 10 'GOTO 10\n",
         Renum(100),
         "100 PRINT \"GOTO 10\":REM GOTO 10\n110 DATA GOTO 10,\"20\":GOTO 100\n"
         "120 GOTO 100 'GOTO 10\n",
         {}},
        {"FromALineOn",
         "10 GOTO 30\n20 GOTO 10\n30 GOTO 20\n40 GOTO 30\n",
         Renum(100, 30),
         "10 GOTO 100\n20 GOTO 10\n100 GOTO 20\n110 GOTO 100\n",
         {}},
        // An old number between lines starts at the line after it.
        {"FromANumberBetweenLines",
         "10 GOTO 30\n20 END\n30 GOTO 20\n",
         Renum(25, 15, 1),
         "10 GOTO 26\n25 END\n26 GOTO 25\n",
         {}},
        {"UndefinedLines",
         "10 GOTO 999\n20 GOSUB 20:GOTO 15\n",
         Renum(100),
         "100 GOTO 999\n110 GOSUB 110:GOTO 15\n",
         {"Undefined line 999 in 10", "Undefined line 15 in 20"}},
        // Leading zeros keep the width, where the new number fits in it.
        {"LeadingZerosStay",
         "010 GOTO 0030\n030 GOTO 010\n",
         Renum(5, std::nullopt, 995),
         "005 GOTO 1000\n1000 GOTO 005\n",
         {}},
        {"SpellingCaseAndBlanksStay",
         "  10 goto   0030 : gosub10\r\n30 Return 10\r\n\x1A",
         Renum(5, std::nullopt, 5),
         "  5 goto   0010 : gosub5\r\n10 Return 5\r\n\x1A",
         {}},
        {"NothingToRenumber", "10 GOTO 20\n20 END\n", Renum(10), "10 GOTO 20\n20 END\n", {}},
        {"LineZero", "0 GOTO 1\n1 GOTO 0\n", Renum(10), "10 GOTO 20\n20 GOTO 10\n", {}},
        {"UpToTheHighestNumber",
         "10 GOTO 20\n20 GOTO 10\n",
         Renum(65519),
         "65519 GOTO 65529\n65529 GOTO 65519\n",
         {}},
    };
    return cases;
}

TEST(ProgramRenumber, TokenizedProgramsAsMsxBasicRenumbersThem) {
    for (const RenumberCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RenumberResult result =
            RenumberProgram(Tokenized(c.before), ProgramKind::Tokenized, c.request);
        ASSERT_TRUE(result.Renumbered()) << result.message;
        EXPECT_EQ(result.program, Tokenized(c.after));
        EXPECT_EQ(Texts(result), c.warnings);
    }
}

TEST(ProgramRenumber, ListingsKeepEveryByteButTheNumbersThatChange) {
    for (const RenumberCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RenumberResult result = RenumberProgram(c.before, ProgramKind::Ascii, c.request);
        ASSERT_TRUE(result.Renumbered()) << result.message;
        EXPECT_EQ(result.program, c.after);
        EXPECT_EQ(Texts(result), c.warnings);
        std::string applied = c.before;
        for (auto edit = result.edits.rbegin(); edit != result.edits.rend(); ++edit)
            applied.replace(edit->at, edit->length, edit->text);
        EXPECT_EQ(applied, c.after);
    }
}

TEST(ProgramRenumber, CountsTheLinesAndReferencesThatChange) {
    const RenumberResult result = RenumberProgram("10 GOTO 30\n20 GOTO 10\n30 GOTO 20\n40 GOTO 9\n",
                                                  ProgramKind::Ascii, Renum(100, 30));
    EXPECT_EQ(result.linesChanged, 2u);       // 30 and 40
    EXPECT_EQ(result.referencesChanged, 1u);  // GOTO 30; GOTO 10 and GOTO 20 stay
}

struct RefusalCase {
    const char* name;
    RenumberRequest request;
    RenumberRefusal refusal;
    const char* message;
};

TEST(ProgramRenumber, RefusesAsMsxBasicDoesAndWritesNothing) {
    const std::string listing = "10 GOTO 30\n20 END\n30 GOTO 20\n";
    const std::vector<RefusalCase> cases = {
        {"StepZero", Renum(100, std::nullopt, 0), RenumberRefusal::StepZero,
         "Illegal function call (a step of 0)"},
        {"NewNotAboveTheLineBeforeOld", Renum(20, 30), RenumberRefusal::OrderChanges,
         "Illegal function call (line 20 comes before line 30 and is not below 20: the lines "
         "would change order)"},
        {"NewBelowTheLinesBeforeOld", Renum(5, 20), RenumberRefusal::OrderChanges,
         "Illegal function call (line 10 comes before line 20 and is not below 5: the lines "
         "would change order)"},
        {"OldPastTheLastLine", Renum(30, 40), RenumberRefusal::OrderChanges,
         "Illegal function call (line 30 comes before line the end of the program and is not "
         "below 30: the lines would change order)"},
        {"NumberAboveTheHighest", Renum(65520), RenumberRefusal::NumberAboveHighest,
         "Illegal function call (line 20 would be numbered 65530, above 65529)"},
        {"StepPastSixteenBits", Renum(10, std::nullopt, 65529), RenumberRefusal::NumberAboveHighest,
         "Illegal function call (line 20 would be numbered 65539, above 65529)"},
        {"ArgumentAboveTheHighest", Renum(65530), RenumberRefusal::ArgumentTooLarge,
         "Syntax error (65530 is above 65529, the highest line number)"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ProgramKind kind : {ProgramKind::Tokenized, ProgramKind::Ascii}) {
            const std::string program = kind == ProgramKind::Ascii ? listing : Tokenized(listing);
            const RenumberResult result = RenumberProgram(program, kind, c.request);
            EXPECT_EQ(result.refusal, c.refusal);
            EXPECT_EQ(result.message, c.message);
            EXPECT_TRUE(result.program.empty());
            EXPECT_TRUE(result.edits.empty());
        }
    }
}

TEST(ProgramRenumber, OldPastTheLastLineRenumbersNothingWhenNewIsAboveEveryLine) {
    const RenumberResult result =
        RenumberProgram("10 GOTO 20\n20 GOTO 10\n", ProgramKind::Ascii, Renum(100, 50));
    ASSERT_TRUE(result.Renumbered()) << result.message;
    EXPECT_EQ(result.program, "10 GOTO 20\n20 GOTO 10\n");
}

// 10 GOTO 20 / 20 END at 0x8001, with the GOTO's number as a pointer at the
// byte before line 20 (0x800A), as MSX-BASIC leaves it once the line ran.
std::string WithPointer(std::uint8_t low, std::uint8_t high) {
    std::string program = Tokenized("10 GOTO 20\n20 END\n");
    const std::size_t at = program.find(std::string("\x0E\x14\x00", 3));
    program.replace(at, 3, std::string{'\x0D', static_cast<char>(low), static_cast<char>(high)});
    return program;
}

TEST(ProgramRenumber, LinePointersBecomeTheNumbersOfTheirLines) {
    const RenumberResult result =
        RenumberProgram(WithPointer(0x0A, 0x80), ProgramKind::Tokenized, Renum(100));
    ASSERT_TRUE(result.Renumbered()) << result.message;
    EXPECT_EQ(result.program, Tokenized("100 GOTO 110\n110 END\n"));
    EXPECT_EQ(result.referencesChanged, 1u);

    // Before the first renumbered line too: RENUM leaves no pointer.
    const RenumberResult before =
        RenumberProgram(WithPointer(0x0A, 0x80), ProgramKind::Tokenized, Renum(30, 30));
    ASSERT_TRUE(before.Renumbered()) << before.message;
    EXPECT_EQ(before.program, Tokenized("10 GOTO 20\n20 END\n"));
}

TEST(ProgramRenumber, APointerAtNoLineStaysAndIsReported) {
    const std::string program = WithPointer(0x07, 0x80);
    const RenumberResult result = RenumberProgram(program, ProgramKind::Tokenized, Renum(100));
    ASSERT_TRUE(result.Renumbered()) << result.message;
    std::string expected = program;
    expected[3] = 100;  // line 10 becomes 100
    expected[13] = 110;
    EXPECT_EQ(result.program, expected);
    EXPECT_EQ(Texts(result),
              std::vector<std::string>{"Line pointer &H8007 in 10 points at no line"});
}

TEST(ProgramRenumber, LinksAreMadeAgainFromTheFirst) {
    // Saved from a machine whose program area starts at 0xC001: the first
    // link gives the base; the second link is damaged.
    std::string program = Tokenized("10 GOTO 20\n20 END\n30 END\n");
    program[2] = '\xC0';
    program[11] = '\x00';  // the second line's link
    program[12] = '\x90';
    const RenumberResult result = RenumberProgram(program, ProgramKind::Tokenized, Renum(10));
    ASSERT_TRUE(result.Renumbered()) << result.message;
    std::string expected = program;
    expected[11] = '\x11';
    expected[12] = '\xC0';
    expected[18] = '\xC0';  // the third line's
    EXPECT_EQ(result.program, expected);
}

TEST(ProgramRenumber, RefusesWhatIsNoWholeProgram) {
    const std::string program = Tokenized("10 GOTO 20\n20 END\n");
    const RenumberResult notProgram =
        RenumberProgram(program.substr(1), ProgramKind::Tokenized, Renum(10));
    EXPECT_EQ(notProgram.refusal, RenumberRefusal::NotAProgram);
    const RenumberResult cut =
        RenumberProgram(program.substr(0, 8), ProgramKind::Tokenized, Renum(10));
    EXPECT_EQ(cut.refusal, RenumberRefusal::Damaged);
    EXPECT_EQ(cut.message, "the program is cut short in line 10");
    const RenumberResult listing =
        RenumberProgram("10 GOTO 70000\n", ProgramKind::Ascii, Renum(10));
    EXPECT_EQ(listing.refusal, RenumberRefusal::NotAProgram);
}

TEST(ProgramRenumber, AListingLineThatComesAgainGetsTheNumberOfTheOneThatStays) {
    const RenumberResult result =
        RenumberProgram("10 PRINT\n20 GOTO 10\n10 CLS\n", ProgramKind::Ascii, Renum(100));
    ASSERT_TRUE(result.Renumbered()) << result.message;
    EXPECT_EQ(result.program, "100 PRINT\n110 GOTO 100\n100 CLS\n");
}

TEST(ProgramRenumber, RefusesAListingWhoseDeletedLineWouldTakeANewNumber) {
    // 15 is deleted at the end: renumbered, 20 would become 15 and be deleted.
    const RenumberResult result = RenumberProgram("10 A=1\n15 B=2\n20 C=3\n15\n",
                                                  ProgramKind::Ascii, Renum(10, std::nullopt, 5));
    EXPECT_EQ(result.refusal, RenumberRefusal::NotInPlace);
    EXPECT_TRUE(result.program.empty());
}

TEST(ProgramRenumber, RenamesOneLineAndItsReferences) {
    const std::string listing = "10 GOTO 20\n20 GOTO 10\n30 GOSUB 20\n";
    const RenumberResult renamed = RenameLine(listing, ProgramKind::Ascii, 20, 25);
    ASSERT_TRUE(renamed.Renumbered()) << renamed.message;
    EXPECT_EQ(renamed.program, "10 GOTO 25\n25 GOTO 10\n30 GOSUB 25\n");
    const RenumberResult tokenized = RenameLine(Tokenized(listing), ProgramKind::Tokenized, 20, 25);
    EXPECT_EQ(tokenized.program, Tokenized(renamed.program));
    EXPECT_EQ(RenameLine(listing, ProgramKind::Ascii, 20, 30).refusal,
              RenumberRefusal::NumberTaken);
    EXPECT_EQ(RenameLine(listing, ProgramKind::Ascii, 20, 35).refusal,
              RenumberRefusal::OrderChanges);
    EXPECT_EQ(RenameLine(listing, ProgramKind::Ascii, 40, 45).refusal, RenumberRefusal::NoSuchLine);
}

}  // namespace
}  // namespace quillon
