#include <gtest/gtest.h>

#include "ServerSession.h"

namespace quillon {
namespace {

using test::Position;
using test::Range;
using test::ServerSession;

const char* const Uri = "file:///game.asc";

// The text after a WorkspaceEdit's edits, applied from the last.
std::string Applied(std::string text, const Json& edits) {
    std::vector<Json> sorted(edits.begin(), edits.end());
    auto offset = [&text](const Json& position) {
        std::size_t at = 0;
        for (int line = position["line"].get<int>(); line > 0; --line) at = text.find('\n', at) + 1;
        return at + position["character"].get<std::size_t>();  // ASCII only here
    };
    std::sort(sorted.begin(), sorted.end(), [&](const Json& a, const Json& b) {
        return offset(a["range"]["start"]) > offset(b["range"]["start"]);
    });
    for (const Json& edit : sorted) {
        const std::size_t begin = offset(edit["range"]["start"]);
        text.replace(begin, offset(edit["range"]["end"]) - begin,
                     edit["newText"].get<std::string>());
    }
    return text;
}

class Edits : public ::testing::Test {
  protected:
    void Open(const std::string& text) {
        session.Initialize();
        session.Open(Uri, text);
        listing = text;
    }
    Json Rename(int line, int character, const std::string& name) {
        return session.Request("textDocument/rename", {{"textDocument", {{"uri", Uri}}},
                                                       {"position", Position(line, character)},
                                                       {"newName", name}});
    }
    ServerSession session;
    std::string listing;
};

TEST_F(Edits, RenameAVariableUnderEverySpellingKeepingItsTypeMarks) {
    Open("10 SCALE=1:SC!=2\n20 PRINT SCREW:S$=\"SCALE\"\n");
    const Json answer = Rename(1, 10, "SIZE");
    ASSERT_TRUE(answer.contains("result")) << answer;
    EXPECT_EQ(Applied(listing, answer["result"]["changes"][Uri]),
              "10 SIZE=1:SIZE!=2\n20 PRINT SIZE:S$=\"SCALE\"\n");
    const Json prepared =
        session.Request("textDocument/prepareRename",
                        {{"textDocument", {{"uri", Uri}}}, {"position", Position(0, 12)}});
    EXPECT_EQ(prepared["result"]["range"], Range(0, 11, 0, 13));
    EXPECT_EQ(prepared["result"]["placeholder"], "SC");
}

TEST_F(Edits, RefuseANameMSXBasicWouldReadOtherwise) {
    Open("10 SCALE=1:AB=2\n");
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c :
         {Case{"SCORE", "SCORE holds a keyword"},
          Case{"ABC", "ABC is the program's variable AB to MSX-BASIC"},
          Case{"1X", "\"1X\" is no variable name"}, Case{"SC$", "\"SC$\" is no variable name"}}) {
        SCOPED_TRACE(c.name);
        const Json answer = Rename(0, 4, c.name);
        ASSERT_TRUE(answer.contains("error")) << answer;
        EXPECT_EQ(answer["error"]["code"], static_cast<int>(RpcError::RequestFailed));
        EXPECT_NE(answer["error"]["message"].get<std::string>().find(c.message), std::string::npos)
            << answer;
    }
}

TEST_F(Edits, RenameALineRenumbersItAndEveryReference) {
    Open("10 GOSUB 100:ON A GOTO 100,20\n20 END\n100 RETURN\n");
    const Json answer = Rename(2, 1, "200");
    ASSERT_TRUE(answer.contains("result")) << answer;
    EXPECT_EQ(Applied(listing, answer["result"]["changes"][Uri]),
              "10 GOSUB 200:ON A GOTO 200,20\n20 END\n200 RETURN\n");
    // From a reference, the same.
    EXPECT_EQ(Rename(0, 10, "200")["result"], answer["result"]);
    for (const char* refused : {"20", "15", "x"}) {
        SCOPED_TRACE(refused);
        const Json answer2 = Rename(2, 1, refused);
        EXPECT_TRUE(answer2.contains("error")) << answer2;
    }
}

TEST_F(Edits, FormattingGivesTheListingAsMSXBasicListsIt) {
    Open("10 print 1.50:goto 10\n5 a=&h1f\n");
    const Json answer = session.Request(
        "textDocument/formatting",
        {{"textDocument", {{"uri", Uri}}}, {"options", {{"tabSize", 4}, {"insertSpaces", true}}}});
    ASSERT_TRUE(answer.contains("result")) << answer;
    EXPECT_EQ(Applied(listing, answer["result"]), "5 A=&H1F\n10 PRINT 1.5:GOTO 10\n");
    session.Open(Uri, "5 A=&H1F\n10 PRINT 1.5:GOTO 10\n");
    EXPECT_EQ(
        session.Request("textDocument/formatting", {{"textDocument", {{"uri", Uri}}}})["result"],
        Json::array());
    session.Open(Uri, "10 A=&H10000\n");
    EXPECT_TRUE(session.Request("textDocument/formatting", {{"textDocument", {{"uri", Uri}}}})
                    .contains("error"));
}

TEST_F(Edits, RenumberProgramIsACodeActionWithTheDefaultsOfRenum) {
    Open("5 GOTO 7\n7 GOSUB 999\n");
    const Json answer =
        session.Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri}}},
                                                    {"range", Range(0, 0, 0, 0)},
                                                    {"context", {{"diagnostics", Json::array()}}}});
    ASSERT_EQ(answer["result"].size(), 1u) << answer;
    const Json& action = answer["result"][0];
    EXPECT_EQ(action["title"], "Renumber program (Undefined line 999 in 7)");
    EXPECT_EQ(Applied(listing, action["edit"]["changes"][Uri]), "10 GOTO 20\n20 GOSUB 999\n");
}

}  // namespace
}  // namespace quillon
