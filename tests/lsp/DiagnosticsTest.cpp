#include <gtest/gtest.h>

#include "ServerSession.h"
#include "lsp/ListingCharset.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

using test::Range;
using test::ServerSession;

constexpr int Error = 1, Warning = 2;

Json DiagnosticsIn(const std::vector<Json>& sent) {
    for (const Json& message : sent)
        if (message["method"] == "textDocument/publishDiagnostics")
            return message["params"]["diagnostics"];
    return nullptr;
}

// The words of the lister's tokenizer for a line it refuses.
std::string RefusalOf(const std::string& line, CharacterSet set = CharacterSet::International) {
    const TokenizeResult result = TokenizeListing(ListingCharset(set).BytesOf(line));
    EXPECT_FALSE(result.Tokenized()) << line;
    return result.error;
}

TEST(Diagnostics, TellEachLineMSXBasicRefusesOverTheCharactersAtFault) {
    struct Case {
        const char* name;
        std::string line;
        Json range;
    };
    const std::string tooLong = "10 PRINT \"" + std::string(400, 'x') + "\"";
    const std::vector<Case> cases = {
        {"no line number", "  PRINT 1", Range(0, 2, 0, 9)},
        {"a line number above 65529", "70000 PRINT", Range(0, 0, 0, 5)},
        {"a jump above 65529", "10 GOTO 70000", Range(0, 8, 0, 13)},
        {"a constant too large", "10 A=&H10000:B=1", Range(0, 5, 0, 12)},
        {"an integer too large", "10 A=40000%", Range(0, 5, 0, 11)},
        {"a number alone with no line to delete", "20", Range(0, 0, 0, 2)},
        {"a byte that reads as a keyword", "10 A=1:Ç", Range(0, 7, 0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSession session;
        session.Initialize();
        const Json diagnostics = DiagnosticsIn(session.Open("file:///t.asc", c.line + "\r\n"));
        ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
        EXPECT_EQ(diagnostics[0]["message"], RefusalOf(c.line));
        EXPECT_EQ(diagnostics[0]["severity"], Error);
        EXPECT_EQ(diagnostics[0]["range"], c.range);
    }
    ServerSession session;
    session.Initialize();
    const Json diagnostics = DiagnosticsIn(session.Open("file:///t.asc", tooLong));
    ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
    EXPECT_EQ(diagnostics[0]["message"], RefusalOf(tooLong));
    // PRINT's code, the blank, the quote and 312 x fill the 315 bytes: the
    // 313th x, at column 3 + 7 + 312, is the first that does not fit.
    EXPECT_EQ(diagnostics[0]["range"], Range(0, 322, 0, 411));
}

TEST(Diagnostics, TellTheFindingsOfCheckAsWarnings) {
    struct Case {
        const char* name;
        std::string listing;
        const char* message;
        Json range;
    };
    const std::vector<Case> cases = {
        {"a jump to a missing line", "10 GOTO 99\n", "jump to line 99, which does not exist",
         Range(0, 8, 0, 10)},
        {"in an ON list", "10 ON A GOTO 10,98\n", "jump to line 98, which does not exist",
         Range(0, 16, 0, 18)},
        {"two names that are one variable", "10 SCALE=1\n20 PRINT SCALE:SCREW=2\n",
         "SCALE and SCREW are one variable to MSX-BASIC: SC", Range(1, 15, 1, 20)},
        // The graphic character is two bytes of the listing and one UTF-16 unit.
        {"after a graphic character", "10 PRINT \"☺\":GOTO 99\n",
         "jump to line 99, which does not exist", Range(0, 18, 0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSession session;
        session.Initialize();
        const Json diagnostics = DiagnosticsIn(session.Open("file:///t.asc", c.listing));
        ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
        EXPECT_EQ(diagnostics[0]["message"], c.message);
        EXPECT_EQ(diagnostics[0]["severity"], Warning);
        EXPECT_EQ(diagnostics[0]["range"], c.range);
        EXPECT_EQ(diagnostics[0]["source"], "quillon");
    }
}

// MSX-BASIC loads a listing's lines in number order, and a number that comes
// again replaces the line before it: each told on its own line of the file.
TEST(Diagnostics, TellRepeatedAndUnorderedLinesWhereTheyStand) {
    ServerSession session;
    session.Initialize();
    const Json diagnostics =
        DiagnosticsIn(session.Open("file:///t.asc", "20 PRINT\n10 END\n 20 CLS\n"));
    ASSERT_EQ(diagnostics.size(), 2u) << diagnostics;
    EXPECT_EQ(diagnostics[0]["message"],
              "line 10 comes after line 20 in the file; MSX-BASIC keeps its lines in number order");
    EXPECT_EQ(diagnostics[0]["range"], Range(1, 0, 1, 2));
    EXPECT_EQ(diagnostics[1]["message"],
              "line 20 comes again at file line 3; MSX-BASIC keeps the later one");
    EXPECT_EQ(diagnostics[1]["range"], Range(2, 1, 2, 3));
    for (const Json& diagnostic : diagnostics) EXPECT_EQ(diagnostic["severity"], Warning);
}

// A .BAS file that is a tokenized program, opened as text: one warning, not
// a refusal for each of its lines.
TEST(Diagnostics, TellATokenizedProgramOnceForTheWholeFile) {
    for (const std::string start : {"\xEF\xBF\xBD", "ÿ"}) {
        ServerSession session;
        session.Initialize();
        const Json diagnostics =
            DiagnosticsIn(session.Open("file:///T.BAS", start + "\x01Ç\n☺PRINT\nx\ny\n"));
        ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
        EXPECT_EQ(diagnostics[0]["range"], Range(0, 0, 0, 1));
        EXPECT_EQ(diagnostics[0]["message"],
                  "a tokenized MSX-BASIC program, not an ASCII listing: quillon-list lists it as "
                  "one");
    }
}

TEST(Diagnostics, FollowEachChange) {
    ServerSession session;
    session.Initialize();
    EXPECT_TRUE(DiagnosticsIn(session.Open("file:///t.asc", "10 GOTO 20\n20 END\n")).empty());
    // Line 20 becomes line 30: the jump has lost its line.
    const Json after = DiagnosticsIn(
        session.Notify("textDocument/didChange",
                       {{"textDocument", {{"uri", "file:///t.asc"}, {"version", 2}}},
                        {"contentChanges", {{{"range", Range(1, 0, 1, 2)}, {"text", "30"}}}}}));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["message"], "jump to line 20, which does not exist");
    EXPECT_EQ(after[0]["range"], Range(0, 8, 0, 10));
    // Closed, its diagnostics are cleared.
    const std::vector<Json> closed =
        session.Notify("textDocument/didClose", {{"textDocument", {{"uri", "file:///t.asc"}}}});
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(DiagnosticsIn(closed).empty());
}

TEST(Diagnostics, TellACharacterTheSetCannotDraw) {
    for (const auto& [set, expected] :
         {std::pair{"intl", 1u}, std::pair{"jp", 0u}}) {  // the Japanese set draws the kana
        ServerSession session;
        session.Initialize({{"charset", set}});
        const Json diagnostics = DiagnosticsIn(session.Open("file:///t.asc", "10 PRINT \"ア\"\n"));
        ASSERT_EQ(diagnostics.size(), expected) << set;
        if (expected == 0) continue;
        EXPECT_EQ(diagnostics[0]["range"], Range(0, 10, 0, 11));
        EXPECT_EQ(diagnostics[0]["message"],
                  "U+30A2 is drawn by no code of the International character set: it is read "
                  "as a blank");
    }
}

}  // namespace
}  // namespace quillon
