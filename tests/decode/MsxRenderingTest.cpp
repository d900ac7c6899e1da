// The rendering that writes what MSX-BASIC's own LIST writes.
#include <gtest/gtest.h>

#include "decode/TokenDecoder.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using test::Bytes;

std::string MsxListing(const std::string& program, test::Session& s) {
    EXPECT_EQ(s.Tokenized(program, Rendering::Msx).status, LoadStatus::Ok);
    return s.state.ListingText;
}

struct Case {
    Bytes body;
    std::string line;  // the whole listing line of a program line numbered 10
};

TEST(MsxRendering, NumberForms) {
    const Case cases[] = {
        {{0x0B, 0x00, 0x00}, "10 &O0"},
        {{0x0B, 0xFF, 0xFF}, "10 &O177777"},
        {{0x0B, 0x08, 0x00}, "10 &O10"},
        {{0x0C, 0x00, 0x00}, "10 &H0"},
        {{0x0C, 0xA0, 0x02}, "10 &H2A0"},
        {{0x1C, 0xFF, 0x7F}, "10 32767"},
        {{0x1C, 0xFF, 0xFF}, "10 -1"},
        {{0x1C, 0x00, 0x80}, "10 -32768"},
        {{0x1D, 0x41, 0x10, 0x00, 0x00}, "10 1!"},
        {{0x1D, 0x41, 0x11, 0x23, 0x46}, "10 1.12346"},
        {{0x1D, 0x40, 0x12, 0x34, 0x56}, "10 .123456"},
        {{0x1D, 0x45, 0x12, 0x34, 0x56}, "10 12345.6"},
        {{0x1D, 0x46, 0x12, 0x34, 0x56}, "10 123456!"},
        {{0x1D, 0x47, 0x10, 0x00, 0x00}, "10 1000000!"},
        {{0x1D, 0x4A, 0x12, 0x34, 0x56}, "10 1234560000!"},
        {{0x1D, 0x3A, 0x20, 0x00, 0x00}, "10 2E-07"},
        {{0x1D, 0x54, 0x30, 0x00, 0x00}, "10 3E+19"},
        {{0x1D, 0x3E, 0x12, 0x00, 0x00}, "10 1.2E-03"},
        {{0x1D, 0x3F, 0x12, 0x00, 0x00}, "10 .012"},
        {{0x1D, 0x00, 0x00, 0x00, 0x00}, "10 0!"},
        {{0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "10 0#"},
        {{0x1F, 0x40, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}, "10 .12345678901234#"},
        {{0x1F, 0x41, 0x12, 0x34, 0x56, 0x78, 0x90, 0x00, 0x00}, "10 1.23456789#"},
        {{0x1F, 0x47, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "10 1000000#"},
        {{0x1F, 0x4E, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}, "10 12345678901234#"},
        {{0x1F, 0x4F, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x35}, "10 1.2345678901235E+14"},
        {{0x1F, 0x56, 0x51, 0x23, 0x00, 0x00, 0x00, 0x00, 0x00}, "10 5.123E+21"},
        {{0xF2, 0x1F, 0x55, 0x41, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23}, "10 -4.1234567890123E+20"},
        {{0x1D, 0x41, 0x1A, 0x00, 0x00}, "10 1.:"},
        // The sign bit of the exponent byte, and the edges of the fixed form.
        {{0x1D, 0xC1, 0x25, 0x00, 0x00}, "10 -2.5"},
        {{0x1D, 0xBA, 0x20, 0x00, 0x00}, "10 -2E-07"},
        {{0x1D, 0x3E, 0x10, 0x00, 0x00}, "10 1E-03"},
        {{0x1F, 0x4F, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "10 1E+14"},
        // As in the viewer's rendering.
        {{0x0E, 0x0A, 0x00}, "10 10"},
        {{0x0F, 0x2A}, "10 42"},
        {{0x11, 0x2C, 0x1A}, "10 0,9"},
        {{0x1B}, "10 10"},
    };
    for (const Case& c : cases) {
        test::Session s;
        EXPECT_EQ(MsxListing(test::TokenizedProgram({{10, c.body}}), s), c.line + "\n") << c.line;
    }
}

TEST(MsxRendering, LineRules) {
    const Case cases[] = {
        {{0x91, 0x20, 0xE6, 0x41}, "10 PRINT 'A"},
        {{0x91, 0x3A, 0x8F, 0xE6, 0x41}, "10 PRINT'A"},
        {{0x22, 0xE6, 0x1B, 0x0B, 0x22}, "10 \"\xE6\x1B\x0B\""},
        {{0x84, 0xE6, 0x1C, 0x3A, 0x1B}, "10 DATA\xE6\x1C:10"},
        {{0x8F, 0xE6, 0x1B}, "10 REM\xE6\x1B"},
        {{0x09, 0x91}, "10\tPRINT"},
        {{0x20, 0x09, 0x91}, "10  \tPRINT"},
        {{0x3A, 0x09}, "10 :\t"},
        {{}, "10 "},
    };
    for (const Case& c : cases) {
        test::Session s;
        EXPECT_EQ(MsxListing(test::TokenizedProgram({{10, c.body}}), s), c.line + "\n") << c.line;
    }

    test::Session s;  // every line, whatever its number and its length
    const Bytes longLine(300, 0x41);
    EXPECT_EQ(MsxListing(test::TokenizedProgram({{65535, {0x81}}, {65531, longLine}}), s),
              "65535 END\n65531 " + std::string(300, 'A') + "\n");
}

TEST(MsxRendering, KeepsTheCrossReferenceAndCounts) {
    const std::string program = test::TokenizedProgram(
        {{10, {0x91, 0x20, 0xE6, 0x89}}, {20, {0x09, 0x89, 0x20, 0x1D, 0x41, 0x10, 0x00, 0x00}}});
    test::Session viewer, msx;
    ASSERT_EQ(viewer.Tokenized(program).status, LoadStatus::Ok);
    const LoadResult result = msx.Tokenized(program, Rendering::Msx);
    ASSERT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(msx.state.ListingText, "10 PRINT 'GOTO\n20\tGOTO 1!\n");
    EXPECT_EQ(viewer.state.ListingText, "10 PRINT GOTO\n20 \tGOTO 1\n");
    for (const int token : {0x91, 0xE6, 0x89}) EXPECT_EQ(msx.Refs(token), viewer.Refs(token));
    EXPECT_EQ(msx.Refs(0x89), "10,20");
    EXPECT_EQ(result.rowc, 2);
    EXPECT_EQ(result.size, static_cast<std::int64_t>(program.size()));
}

// 10 GOTO 30 / 20 GOSUB 10 / 30 GOTO x:GOTO 40 / 40 END, the GOTO and GOSUB
// targets held as line pointers. Records: 10, 10, 16 and 6 bytes, so the lines
// stand at base, base+10, base+20 and base+36; a pointer names the byte before
// its line. x points at line 20 itself, one byte late, which is no line start.
std::string PointerProgram(int base) {
    auto pointer = [](int address) -> Bytes {
        return {0x0D, static_cast<std::uint8_t>(address & 0xFF),
                static_cast<std::uint8_t>(address >> 8)};
    };
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const Bytes gotoBlank = {0x89, 0x20};
    return test::TokenizedProgramAt(
        base,
        {{10, join({gotoBlank, pointer(base + 20 - 1)})},
         {20, join({{0x8D, 0x20}, pointer(base - 1)})},
         {30, join({gotoBlank, pointer(base + 10), {0x3A}, gotoBlank, pointer(base + 36 - 1)})},
         {40, {0x81}}});
}

TEST(MsxRendering, LinePointersNameTheirLines) {
    const char* placeholder = "{Not yet implementated line reference}";
    for (const int base : {0x8001, 0xD001}) {
        const std::string program = PointerProgram(base);
        ASSERT_EQ(program.size(), 1u + 10 + 10 + 16 + 6 + 2);
        test::Session msx, viewer;
        EXPECT_EQ(MsxListing(program, msx), "10 GOTO 30\n20 GOSUB 10\n30 GOTO " +
                                                std::string(placeholder) + ":GOTO 40\n40 END\n")
            << std::hex << base;
        ASSERT_EQ(viewer.Tokenized(program).status, LoadStatus::Ok);
        const std::string p = placeholder;
        EXPECT_EQ(viewer.state.ListingText, "10 GOTO " + p + "\n20 GOSUB " + p + "\n30 GOTO " + p +
                                                ":GOTO " + p + "\n40 END\n");
    }
}

// A program loaded near the top of memory: its lines from the eighth on lie
// past the 64 KB a pointer reaches, and the walk for the addresses ends
// there. Each line's GOTO points at the seventh line, the last one reached.
TEST(MsxRendering, LinePointersNameTheLastLineInReach) {
    constexpr int base = 0xFFC1;  // ten records of 10 bytes
    std::string program = "\xFF";
    std::string listing;
    for (int k = 0; k < 10; ++k) {
        const int next = base + 10 * (k + 1);
        const int number = 10 * (k + 1);
        const int pointer = base + 10 * 6 - 1;  // the byte before the seventh line
        program += {static_cast<char>(next & 0xFF),
                    static_cast<char>((next >> 8) & 0xFF),
                    static_cast<char>(number),
                    '\0',
                    '\x89',
                    ' ',
                    '\x0D',
                    static_cast<char>(pointer & 0xFF),
                    static_cast<char>(pointer >> 8),
                    '\0'};
        listing += std::to_string(number) + " GOTO 70\n";
    }
    program.append(2, '\0');
    test::Session s;
    EXPECT_EQ(MsxListing(program, s), listing);
}

TEST(MsxRendering, ReadsFilesByPath) {
    const std::string path = ::testing::TempDir() + "pointers.bas";
    const std::string program = PointerProgram(0xD001);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(program.data(), 1, program.size(), out);
    std::fclose(out);
    test::Session s;
    ASSERT_EQ(s.TokenizedFile(path, Rendering::Msx).status, LoadStatus::Ok);
    EXPECT_EQ(s.state.ListingText.substr(0, 22), "10 GOTO 30\n20 GOSUB 10");
    EXPECT_EQ(s.state.CurrentFile.rowc, 4);
}

}  // namespace
}  // namespace quillon
