#include <gtest/gtest.h>

#include "ServerSession.h"

namespace quillon {
namespace {

using test::Position;
using test::Range;
using test::ServerSession;

const char* const Uri = "file:///scores.asc";
// SCALE and SCREW are one variable to MSX-BASIC (SC); line 100 is a subroutine.
const std::string Listing =
    "10 ' *** SCORES ***\n"
    "20 SCALE=1:GOSUB 100\n"
    "30 PRINT SCREW:GOTO 20\n"
    "40 A=1.5:GOTO 999\n"
    "100 ' draw\n"
    "110 RETURN\n";

class Navigation : public ::testing::Test {
  protected:
    void SetUp() override {
        session.Initialize();
        session.Open(Uri, Listing);
    }
    Json Ask(const std::string& method, int line, int character, Json more = Json::object()) {
        Json params = {{"textDocument", {{"uri", Uri}}}, {"position", Position(line, character)}};
        params.update(more);
        const Json answer = session.Request("textDocument/" + method, params);
        EXPECT_TRUE(answer.contains("result")) << answer;
        return answer.value("result", Json());
    }
    static Json At(const Json& range) { return {{"uri", Uri}, {"range", range}}; }
    ServerSession session;
};

TEST_F(Navigation, DefinitionGoesToTheLineAReferenceNames) {
    EXPECT_EQ(Ask("definition", 1, 18), At(Range(4, 0, 4, 3)));  // GOSUB 100
    EXPECT_EQ(Ask("definition", 2, 20), At(Range(1, 0, 1, 2)));  // GOTO 20, caret at its end
    EXPECT_TRUE(Ask("definition", 3, 15).is_null());             // GOTO 999: no such line
    EXPECT_TRUE(Ask("definition", 2, 4).is_null());              // PRINT
}

TEST_F(Navigation, ReferencesListEveryJumpToALineAndEveryUseOfAVariable) {
    EXPECT_EQ(Ask("references", 4, 1, {{"context", {{"includeDeclaration", false}}}}),
              Json::array({At(Range(1, 17, 1, 20))}));
    EXPECT_EQ(Ask("references", 1, 18, {{"context", {{"includeDeclaration", true}}}}),
              Json::array({At(Range(1, 17, 1, 20)), At(Range(4, 0, 4, 3))}));
    // Under either spelling.
    const Json uses = Json::array({At(Range(1, 3, 1, 8)), At(Range(2, 9, 2, 14))});
    EXPECT_EQ(Ask("references", 2, 10), uses);
    EXPECT_EQ(Ask("references", 1, 3), uses);
    const Json highlights = Ask("documentHighlight", 1, 0);
    ASSERT_EQ(highlights.size(), 2u) << highlights;
    EXPECT_EQ(highlights[0]["range"], Range(1, 0, 1, 2));
    EXPECT_EQ(highlights[1]["range"], Range(2, 20, 2, 22));
}

TEST_F(Navigation, SymbolsAreTheCommentedLinesAndTheSubroutines) {
    const Json answer =
        session.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", Uri}}}});
    const Json& symbols = answer["result"];
    ASSERT_EQ(symbols.size(), 2u) << symbols;
    EXPECT_EQ(symbols[0]["name"], "10 ' *** SCORES ***");
    EXPECT_EQ(symbols[0]["kind"], 3);  // a namespace: a section
    EXPECT_EQ(symbols[0]["selectionRange"], Range(0, 0, 0, 2));
    EXPECT_EQ(symbols[1]["name"], "100 ' draw");
    EXPECT_EQ(symbols[1]["detail"], "GOSUB 100");
    EXPECT_EQ(symbols[1]["kind"], 12);  // a function: a subroutine
    EXPECT_EQ(symbols[1]["range"], Range(4, 0, 4, 10));
}

TEST_F(Navigation, HoverTellsWhatIsUnderTheCaret) {
    struct Case {
        const char* name;
        int line;
        int character;
        std::string text;
        Json range;
    };
    const std::vector<Case> cases = {
        {"a keyword", 2, 4,
         "```\nPRINT [#<file number>,][USING <format>;][<expression>[{,|;}<expression>]...]\n```"
         "\nwrites on the screen or a file; also ?",
         Range(2, 3, 2, 8)},
        {"a variable", 2, 11,
         "**SC**, a variable of single precision\n\nwritten SCALE and SCREW: one variable to "
         "MSX-BASIC",
         Range(2, 9, 2, 14)},
        // 1.5 as MSX-BASIC stores a single: exponent 0x41, digits 15.
        {"a constant", 3, 6, "`1.5` is stored as `1D 41 15 00 00` (a single, four bytes of BCD)",
         Range(3, 5, 3, 8)},
        {"a small integer", 1, 9, "`1` is stored as `12` (an integer 0-9, its own code)",
         Range(1, 9, 1, 10)},
        {"a reference", 2, 21, "```\n20 SCALE=1:GOSUB 100\n```", Range(2, 20, 2, 22)},
        {"a reference to no line", 3, 15, "line 999 does not exist", Range(3, 14, 3, 17)},
        {"a line's own number", 0, 1, "line 10: no line jumps to it", Range(0, 0, 0, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json hover = Ask("hover", c.line, c.character);
        ASSERT_TRUE(hover.is_object()) << hover;
        EXPECT_EQ(hover["contents"]["value"], c.text);
        EXPECT_EQ(hover["range"], c.range);
    }
    EXPECT_TRUE(Ask("hover", 0, 8).is_null());  // inside a comment
}

// Each token as its line, start, length and type name, decoded from the
// protocol's relative form.
std::vector<std::tuple<int, int, int, std::string>> Decoded(const Json& legend, const Json& data) {
    std::vector<std::tuple<int, int, int, std::string>> tokens;
    int line = 0;
    int start = 0;
    for (std::size_t i = 0; i + 4 < data.size() + 1; i += 5) {
        const int deltaLine = data[i].get<int>();
        line += deltaLine;
        start = deltaLine == 0 ? start + data[i + 1].get<int>() : data[i + 1].get<int>();
        tokens.emplace_back(
            line, start, data[i + 2].get<int>(),
            legend["tokenTypes"][data[i + 3].get<std::size_t>()].get<std::string>());
    }
    return tokens;
}

TEST(SemanticTokens, AreTheViewersColoursWithVariablesAndLineNumbers) {
    ServerSession session;
    const Json legend =
        session.Initialize()["result"]["capabilities"]["semanticTokensProvider"]["legend"];
    // In lower case and indented, as MSX-BASIC reads a typed line; the
    // graphic character is two bytes and one UTF-16 unit.
    session.Open(Uri, "  10 a$=left$(\"☺\",1):goto 10 ' end\n");
    const Json answer =
        session.Request("textDocument/semanticTokens/full", {{"textDocument", {{"uri", Uri}}}});
    using Token = std::tuple<int, int, int, std::string>;
    const std::vector<Token> expected = {
        {0, 2, 2, "label"},   {0, 5, 2, "variable"}, {0, 8, 5, "function"}, {0, 14, 3, "string"},
        {0, 18, 1, "number"}, {0, 21, 4, "keyword"}, {0, 26, 2, "label"},   {0, 29, 5, "comment"},
    };
    EXPECT_EQ(Decoded(legend, answer["result"]["data"]), expected);
    // The lines an editor shows, for a large listing: here the second alone.
    session.Open(Uri, "10 ' x\n20 GOTO 10\n30 END\n");
    const Json range =
        session.Request("textDocument/semanticTokens/range",
                        {{"textDocument", {{"uri", Uri}}}, {"range", Range(1, 0, 1, 9)}});
    EXPECT_EQ(Decoded(legend, range["result"]["data"]),
              (std::vector<Token>{{1, 0, 2, "label"}, {1, 3, 4, "keyword"}, {1, 8, 2, "label"}}));
}

}  // namespace
}  // namespace quillon
