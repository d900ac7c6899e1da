// The table of the stored program's codes, walked through both of its
// readers: each code's bytes listed as MSX-BASIC's LIST lists them, and that
// text crunched back into the same bytes. The codes themselves are pinned to
// the bytes MSX-BASIC is known to store (its keyword table, the worked
// example of a decoded program).
#include "keywords/ProgramCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LoadSession.h"
#include "support/ProgramBytes.h"
#include "tokenize/LineCruncher.h"

namespace quillon {
namespace {

using test::Bytes;

// The text LIST writes for a line of these bytes, after its number.
std::string Listed(const Bytes& body) {
    test::Session s;
    const std::string program = test::TokenizedProgram({{10, body}});
    EXPECT_EQ(s.Tokenized(program, Rendering::Msx).status, LoadStatus::Ok);
    const std::string& text = s.state.ListingText;
    const std::string start = "10 ";
    if (text.compare(0, start.size(), start) != 0 || text.empty() || text.back() != '\n')
        return "not one line: " + text;
    return text.substr(start.size(), text.size() - start.size() - 1);
}

Bytes Crunched(const std::string& text) {
    std::string out;
    EXPECT_EQ(CrunchLine(text, out).kind, CrunchFault::None) << text;
    return Bytes(out.begin(), out.end());
}

Bytes Of(std::initializer_list<std::uint8_t> bytes) {
    return bytes;
}

template <std::size_t N>
Bytes Of(const std::array<char, N>& form) {
    return Bytes(form.begin(), form.end());
}

struct Walk {
    std::string what;
    Bytes bytes;
    std::string text;  // as LIST writes the bytes
};

std::vector<Walk> EveryCode() {
    using namespace codes;
    std::vector<Walk> walks;
    for (int code = FirstKeyword; code <= LastKeyword; ++code) {
        const std::string name(KeywordNames[static_cast<std::size_t>(code - FirstCode)]);
        if (code == Else)
            walks.push_back({"ELSE, behind its colon", Of(ElseForm), name});
        else if (code == Apostrophe)
            walks.push_back({"the apostrophe, behind a colon and REM", Of(ApostropheForm), "'"});
        else if (!name.empty())
            walks.push_back({"keyword " + name, Of({static_cast<std::uint8_t>(code)}), name});
    }
    for (std::size_t i = 0; i < FunctionNames.size(); ++i) {
        if (FunctionNames[i].empty()) continue;
        const auto code = static_cast<std::uint8_t>(FirstCode + i);
        walks.push_back({"function " + std::string(FunctionNames[i]), Of({FunctionPrefix, code}),
                         std::string(FunctionNames[i])});
    }
    for (const SignOperator& op : SignOperators)
        walks.push_back({std::string("the operator ") + op.sign, Of({0x41, op.code, 0x42}),
                         std::string("A") + op.sign + "B"});
    for (int digit = 0; digit <= LastDigit - FirstDigit; ++digit)
        walks.push_back({"the digit " + std::to_string(digit),
                         Of({static_cast<std::uint8_t>(FirstDigit + digit)}),
                         std::to_string(digit)});
    // Each constant's payload as long as PayloadLength says: a shorter one
    // would leave bytes to be read as codes, a longer one take the next code.
    walks.push_back({"a byte constant", Of({ByteConstant, 42, Colon, End}), "42:END"});
    walks.push_back({"a word constant", Of({WordConstant, 0x39, 0x30, Colon, End}), "12345:END"});
    walks.push_back({"an octal constant", Of({OctalConstant, 0x0F, 0x00, Colon, End}), "&O17:END"});
    walks.push_back({"a hex constant", Of({HexConstant, 0xFF, 0x00, Colon, End}), "&HFF:END"});
    walks.push_back({"a single", Of({SingleConstant, 0x41, 0x15, 0, 0, Colon, End}), "1.5:END"});
    walks.push_back(
        {"a double", Of({DoubleConstant, 0x41, 0x15, 0, 0, 0, 0, 0, 0, Colon, End}), "1.5#:END"});
    walks.push_back({"a graphic character", Of({GraphicPrefix, FirstGraphicCode}), "\x01@"});
    walks.push_back(
        {"a graphic character, the last", Of({GraphicPrefix, LastGraphicCode}), "\x01_"});
    for (const LineNumberKeyword& keyword : LineNumberKeywords) {
        const std::string name(KeywordNames[keyword.code - FirstCode]);
        Bytes bytes = keyword.code == Else ? Of(ElseForm) : Of({keyword.code});
        for (const std::uint8_t byte :
             {std::uint8_t{' '}, LineNumber, std::uint8_t{0xE9}, std::uint8_t{0xFF}, Colon, End})
            bytes.push_back(byte);
        walks.push_back({"a line number after " + name, bytes, name + " 65513:END"});
    }
    return walks;
}

TEST(ProgramCodes, EveryCodeIsListedAndCrunchedBackToItsBytes) {
    const std::vector<Walk> walks = EveryCode();
    // 123 keywords with names and the apostrophe, 48 functions, the
    // operators, the digits, the constants and the line numbers.
    EXPECT_EQ(walks.size(), 124 + 48 + 9 + 10 + 8 + 14);
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        EXPECT_EQ(Listed(walk.bytes), walk.text);
        EXPECT_EQ(Crunched(walk.text), walk.bytes);
    }
}

// The two codes the cruncher never makes: MSX-BASIC's own code for 10, and a
// line pointer, which running the program puts in place of a line number.
TEST(ProgramCodes, TenAndLinePointersCrunchBackAsTheConstantAndTheLineNumber) {
    using namespace codes;
    EXPECT_EQ(Listed(Of({Ten})), "10");
    EXPECT_EQ(Crunched("10"), Of({ByteConstant, 10}));
    // The first line stands at 0x8001: its pointer is the byte before it.
    EXPECT_EQ(Listed(Of({Goto, LinePointer, 0x00, 0x80})), "GOTO10");
    EXPECT_EQ(Crunched("GOTO10"), Of({Goto, LineNumber, 10, 0}));
}

TEST(ProgramCodes, PayloadsOfThePrefixesAndNoOthers) {
    using namespace codes;
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const auto byte = static_cast<std::uint8_t>(code);
        switch (byte) {
            case ByteConstant: EXPECT_EQ(PayloadLength(byte), 1); break;
            case OctalConstant:
            case HexConstant:
            case LinePointer:
            case LineNumber:
            case WordConstant: EXPECT_EQ(PayloadLength(byte), 2); break;
            case SingleConstant: EXPECT_EQ(PayloadLength(byte), 4); break;
            case DoubleConstant: EXPECT_EQ(PayloadLength(byte), 8); break;
            default: EXPECT_EQ(PayloadLength(byte), 0); break;
        }
    }
    EXPECT_EQ(MaxConstantBytes, 9);
}

// The codes MSX-BASIC stores, as the ROM's keyword table and the programs
// it saves give them.
TEST(ProgramCodes, CodesAreThoseMsxBasicStores) {
    using namespace codes;
    const std::pair<std::uint8_t, int> known[] = {
        {Print, 0x91},
        {Data, 0x84},
        {Rem, 0x8F},
        {Else, 0xA1},
        {Apostrophe, 0xE6},
        {Goto, 0x89},
        {Then, 0xDA},
        {Call, 0xCA},
        {FunctionPrefix, 0xFF},
        {Function("LEFT$"), 0x81},
        {Keyword(">"), 0xEE},
        {Keyword("="), 0xEF},
        {Keyword("\\"), 0xFC},
        {ByteConstant, 0x0F},
        {WordConstant, 0x1C},
        {SingleConstant, 0x1D},
        {DoubleConstant, 0x1F},
        {HexConstant, 0x0C},
        {OctalConstant, 0x0B},
        {LineNumber, 0x0E},
        {LinePointer, 0x0D},
        {FirstDigit, 0x11},
        {Ten, 0x1B},
        {Colon, 0x3A},
        {Quote, 0x22},
    };
    for (const auto& [code, stored] : known) EXPECT_EQ(code, stored);
    // The keywords after which the ROM's cruncher stores line numbers, in the
    // order of its table: RESTORE, AUTO, RENUM, DELETE, RESUME, ERL, ELSE,
    // RUN, LIST, LLIST, GOTO, RETURN, THEN and GOSUB.
    const int romTable[] = {0x8C, 0xA9, 0xAA, 0xA8, 0xA7, 0xE1, 0xA1,
                            0x8A, 0x93, 0x9E, 0x89, 0x8E, 0xDA, 0x8D};
    ASSERT_EQ(std::size(romTable), LineNumberKeywords.size());
    for (std::size_t i = 0; i < LineNumberKeywords.size(); ++i)
        EXPECT_EQ(LineNumberKeywords[i].code, romTable[i]) << i;
    int taking = 0;
    for (int code = 0; code < 256; ++code)
        taking += LineNumbersAfter[static_cast<std::size_t>(code)] != LineNumbers::None ? 1 : 0;
    EXPECT_EQ(taking, 14);
}

}  // namespace
}  // namespace quillon
