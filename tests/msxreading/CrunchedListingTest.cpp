// An ASCII listing's cross-reference as MSX-BASIC reads it: that of the
// program its LOAD makes, which the same listing tokenized shows.
#include "msxreading/CrunchedListing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LoadSession.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

// The keyword list and each keyword's lines, one a line: "91 : PRINT\t10,20".
std::string CrossReference(ProgramState& state) {
    std::string text;
    const std::vector<std::string> items = state.Keywords.FillTokenList();
    for (std::size_t i = 0; i < items.size(); ++i)
        text += items[i] + '\t' + state.Keywords.Entry(state.Keywords.UsedTokenIds[i]).ref + '\n';
    return text;
}

struct Case {
    const char* name;
    std::string listing;
    std::string references;  // as MSX-BASIC reads the listing
    int unread = 0;          // lines it would not take
};

TEST(CrunchedListing, GivesTheCrossReferenceOfTheProgramMsxBasicMakes) {
    const Case cases[] = {
        {"LowerCase", "10 print \"a\":goto 10\n", "89 : GOTO\t10\n91 : PRINT\t10\n"},
        {"Indented", "  10 PRINT A\n\t20 END\n", "81 : END\t20\n91 : PRINT\t10\n"},
        {"RepeatReplaces", "10 PRINT\n20 END\n10 CLS\n", "81 : END\t20\n9F : CLS\t10\n"},
        {"NumberOrder", "20 PRINT\n10 PRINT:END\n", "81 : END\t10\n91 : PRINT\t10,20\n"},
        {"NumberAloneDeletes", "10 PRINT\n20 END\n10\n", "81 : END\t20\n"},
        {"EndOfFileMarkEndsIt", "10 PRINT\n\x1A\n20 END\n", "91 : PRINT\t10\n"},
        {"CommentsStringsAndData",
         "10 REM print\n20 PRINT \"GOTO\" 'END\n30 DATA GOTO,\"x:y\":CLS\n",
         "84 : DATA\t30\n8F : REM\t10\n91 : PRINT\t20\n9F : CLS\t30\n"},
        {"QuestionMarkIsPrint", "10 ?1\n", "91 : PRINT\t10\n"},
        {"Functions", "10 a$=left$(b$,1)\n", "01 : LEFT$\t10\nEF : =\t10\n"},
        // ELSE is stored behind a colon, which the decoder lists as ELSE
        // without recording it.
        {"ElseAsStored", "10 IF A THEN 20 ELSE 30\n", "8B : IF\t10\nDA : THEN\t10\n"},
        {"LinesWithoutNumbers", "' a title\nPRINT X\n10 END\n", "81 : END\t10\n", 2},
        {"RefusedLines", "10 A=&H10000:PRINT\n20 END\n99999 PRINT\n30\n", "81 : END\t20\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session msx;
        msx.msxReading = true;
        const LoadResult read = msx.Ascii(c.listing);
        ASSERT_TRUE(read.Loaded());
        EXPECT_TRUE(msx.state.CurrentFile.msxReading);
        EXPECT_EQ(msx.Shown(), c.listing.substr(0, c.listing.find('\x1A')) +
                                   (c.listing.find('\x1A') == std::string::npos ? "" : "20 END\n"))
            << "the listing is shown as it is";
        EXPECT_EQ(CrossReference(msx.state), c.references);
        EXPECT_EQ(read.unreadLines, c.unread);
        EXPECT_EQ(UnreadLinesWarning(read).empty(), c.unread == 0) << UnreadLinesWarning(read);

        // The same lists as the listing tokenized, wherever it tokenizes.
        const TokenizeResult tokenized = TokenizeListing(c.listing);
        EXPECT_EQ(tokenized.Tokenized(), c.unread == 0) << tokenized.error;
        if (!tokenized.Tokenized()) continue;
        test::Session program;
        ASSERT_TRUE(program.Tokenized(tokenized.program).Loaded());
        EXPECT_EQ(CrossReference(program.state), c.references);
    }
}

TEST(CrunchedListing, TheScannerStaysTheDefault) {
    test::Session scanner;
    ASSERT_TRUE(scanner.Ascii("  10 PRINT\n20 print\n").Loaded());
    EXPECT_FALSE(scanner.state.CurrentFile.msxReading);
    // An indented line is filed under line 0, lower case is not found.
    EXPECT_EQ(CrossReference(scanner.state), "91 : PRINT\t0\n");
    // And a tokenized program is read as it is, whatever is asked.
    test::Session tokenized;
    tokenized.msxReading = true;
    ASSERT_TRUE(tokenized.Tokenized(TokenizeListing("10 PRINT\n").program).Loaded());
    EXPECT_FALSE(tokenized.state.CurrentFile.msxReading);
    EXPECT_EQ(CrossReference(tokenized.state), "91 : PRINT\t10\n");
}

TEST(CrunchedListing, TellsTheFirstLineItCouldNotRead) {
    test::Session msx;
    msx.msxReading = true;
    const LoadResult one = msx.Ascii("10 END\n20 A=&H10000\n");
    EXPECT_EQ(UnreadLinesWarning(one),
              "1 line is not read as MSX-BASIC reads it, and its keywords are not listed; file "
              "line 2: Overflow: &H10000 is above &HFFFF");
    const LoadResult two = msx.Ascii("\nhello\n10 END\n70000 END\n");
    EXPECT_EQ(UnreadLinesWarning(two),
              "2 lines are not read as MSX-BASIC reads them, and their keywords are not listed; "
              "the first, file line 2: no line number at its start (Direct statement in file)");
}

}  // namespace
}  // namespace quillon
