#include "keywords/KeywordModel.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quillon {
namespace {

class KeywordModelTest : public ::testing::Test {
  protected:
    void SetUp() override { model.BuildKeywordTables(); }
    void Keyword(int code, int line) { model.AddReference(code - 0x80, TokenTable::Keyword, line); }
    const std::string& Ref(int code) {
        model.JoinReferences();
        return model.KeywordTokens[code - 0x80].ref;
    }

    KeywordModel model;
};

TEST_F(KeywordModelTest, HoldsTheVocabulary) {
    struct Case {
        int tokenId;
        const char* name;
    };
    const Case cases[] = {
        {0x80, ""},     {0x81, "END"},   {0x84, "DATA"}, {0x8F, "REM"},  {0x91, "PRINT"},
        {0xA1, "ELSE"}, {0xD1, "DSKO$"}, {0xDB, "TAB("}, {0xDF, "SPC("}, {0xE6, ""},
        {0xEE, ">"},    {0xFC, "\\"},    {0xFD, ""},     {0xFE, ""},     {0xFF, "{escape-code}"},
        {0x00, ""},     {0x01, "LEFT$"}, {0x12, "LEN"},  {0x30, "MKD$"}, {0x31, ""},
        {0x7F, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(model.Entry(c.tokenId).name, c.name) << c.tokenId;

    std::set<std::string> names;
    int named = 0;
    for (int id = 0; id < 256; ++id) {
        if (model.Entry(id).name.empty()) continue;
        ++named;
        names.insert(model.Entry(id).name);
    }
    EXPECT_EQ(named, 124 + 48);
    EXPECT_EQ(names.size(), 172u) << "no name occurs twice";
}

TEST_F(KeywordModelTest, SearchOrderIsLongestFirstFunctionsBeforeKeywords) {
    ASSERT_EQ(model.SearchOrderCount, 171);
    EXPECT_EQ(model.SearchOrder[171], 0);
    std::map<std::size_t, int> perLength;
    std::size_t previous = 7;
    for (int p = 0; p < model.SearchOrderCount; ++p) {
        const std::size_t length = model.Entry(model.SearchOrder[p]).name.size();
        EXPECT_LE(length, previous) << "position " << p;
        previous = length;
        ++perLength[length];
    }
    EXPECT_EQ(perLength, (std::map<std::size_t, int>{
                             {7, 2}, {6, 19}, {5, 33}, {4, 49}, {3, 54}, {2, 5}, {1, 9}}));

    auto nameAt = [&](int p) { return model.Entry(model.SearchOrder[p]).name; };
    EXPECT_EQ(nameAt(0), "RESTORE");
    EXPECT_EQ(nameAt(1), "STRING$");
    EXPECT_EQ(nameAt(2), "RIGHT$");
    EXPECT_EQ(nameAt(3), "SPACE$");
    EXPECT_EQ(nameAt(4), "RETURN");
    const char* twos[] = {"IF", "ON", "TO", "FN", "OR"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(nameAt(157 + i), twos[i]);
    const char* ones[] = {">", "=", "<", "+", "-", "*", "/", "^", "\\"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(nameAt(162 + i), ones[i]);
}

TEST_F(KeywordModelTest, RecordsEachLineOnceInARow) {
    Keyword(0x91, 10);  // PRINT twice on line 10
    Keyword(0x91, 10);
    Keyword(0x89, 10);  // GOTO
    Keyword(0x91, 20);
    EXPECT_EQ(Ref(0x91), "10,20");
    EXPECT_EQ(Ref(0x89), "10");

    // The test looks at the most recent call only: PRINT on another line 10
    // after a keyword on line 20 is recorded again.
    Keyword(0x89, 20);
    Keyword(0x91, 10);
    EXPECT_EQ(Ref(0x91), "10,20,10");
}

TEST_F(KeywordModelTest, ComparesTheWholeLastEntry) {
    Keyword(0x91, 110);
    Keyword(0x89, 10);
    Keyword(0x91, 10);  // "110" ends in "10" but is another line
    EXPECT_EQ(Ref(0x91), "110,10");
    model.AddReference(0x12, TokenTable::Function, -5);
    model.AddReference(0x12, TokenTable::Function, -5);
    model.JoinReferences();
    EXPECT_EQ(model.FunctionTokens[0x12].ref, "-5");
}

// A list of more lines than fit in the pool's largest piece reads the same
// from its pieces as joined, and lines recorded after a join follow it.
TEST_F(KeywordModelTest, LongListsReadTheSameFromTheirPiecesAndJoined) {
    const auto written = [&](int tokenId) {
        std::string text;
        model.WriteReferences(tokenId, [&](std::string_view piece) { text.append(piece); });
        return text;
    };
    std::string print;
    std::string end;
    for (int line = 1; line <= 400000; ++line) {
        Keyword(0x91, line);
        print += (line > 1 ? "," : "") + std::to_string(line);
        if (line % 7 == 0) {
            Keyword(0x81, line);
            end += (end.empty() ? "" : ",") + std::to_string(line);
        }
    }
    ASSERT_GT(print.size(), std::size_t{2} << 20);
    EXPECT_EQ(written(0x91), print);
    EXPECT_EQ(written(0x81), end);
    EXPECT_EQ(model.FillTokenList(), (std::vector<std::string>{"81 : END", "91 : PRINT"}));
    EXPECT_EQ(model.Entry(0x91).ref, "") << "not joined yet";

    model.JoinReferences();
    EXPECT_EQ(model.Entry(0x91).ref, print);
    EXPECT_EQ(model.Entry(0x81).ref, end);
    EXPECT_EQ(written(0x91), print);
    Keyword(0x91, 400000);  // the same line again: not recorded
    Keyword(0x91, 7);
    EXPECT_EQ(written(0x91), print + ",7");
    EXPECT_EQ(Ref(0x91), print + ",7");
}

TEST_F(KeywordModelTest, ClearingKeepsTheLastLineButRecordsAgain) {
    Keyword(0x91, 10);
    model.ClearReferences();
    EXPECT_EQ(model.LastReferenceLine, 10);
    Keyword(0x91, 10);
    EXPECT_EQ(Ref(0x91), "10");
    EXPECT_EQ(model.Entry(0x91).name, "PRINT");
}

TEST_F(KeywordModelTest, TokenListShowsUsedEntriesFunctionsFirst) {
    EXPECT_TRUE(model.FillTokenList().empty());
    Keyword(0x91, 10);
    Keyword(0x81, 20);
    model.AddReference(0x12, TokenTable::Function, 30);  // LEN
    Keyword(0xEF, 40);
    model.AddReference(0, TokenTable::Function, 50);  // the unnamed 0xFF 0x80
    const std::vector<std::string> items = model.FillTokenList();
    EXPECT_EQ(items,
              (std::vector<std::string>{"00 : ", "12 : LEN", "81 : END", "91 : PRINT", "EF : ="}));
    const int ids[] = {0, 0x12, 0x81, 0x91, 0xEF};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(model.UsedTokenIds[k], ids[k]);
}

}  // namespace
}  // namespace quillon
