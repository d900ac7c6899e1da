// quillon-list --renum and --addresses as a shell runs them: the program in
// its own form, the undefined lines on standard error, the refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "ListerRun.h"
#include "cli/RenumberMode.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using Result = test::ListerResult;

const std::string Listing = "10 PRINT\r\n20 GOTO 10:GOSUB 999\r\n";
// 10 PRINT / 20 GOTO 10:GOSUB 999 at 0x8001.
const std::string Program = test::TokenizedProgram(
    {{10, {0x91}}, {20, {0x89, 0x20, 0x0E, 10, 0, ':', 0x8D, 0x20, 0x0E, 0xE7, 0x03}}});
const std::string Renumbered = test::TokenizedProgram(
    {{100, {0x91}}, {105, {0x89, 0x20, 0x0E, 100, 0, ':', 0x8D, 0x20, 0x0E, 0xE7, 0x03}}});

Result RunLister(const std::string& args) {
    return test::RunListerIn(test::ImageDir(), args);
}

TEST(RenumberCommand, EachFormIsRenumberedIntoItself) {
    test::WriteBytes("IN.ASC", Listing);
    test::WriteBytes("IN.BAS", Program);
    EXPECT_EQ(RunLister("--renum 100,,5 IN.ASC"),
              (Result{0, "100 PRINT\r\n105 GOTO 100:GOSUB 999\r\n",
                      "quillon-list: IN.ASC:20: Undefined line 999 in 20\n"}));
    EXPECT_EQ(RunLister("--renum 100,10,5 IN.BAS"),
              (Result{0, Renumbered, "quillon-list: IN.BAS:20: Undefined line 999 in 20\n"}));
    std::remove((test::ImageDir() + "OUT.BAS").c_str());
    EXPECT_EQ(RunLister("--renum 100,,5 -o OUT.BAS IN.BAS").status, 0);
    EXPECT_EQ(test::ReadFile(test::ImageDir() + "OUT.BAS"), Renumbered);
    // Without arguments: RENUM 10,,10, which changes nothing here.
    EXPECT_EQ(RunLister("--renum IN.ASC").out, Listing);
}

TEST(RenumberCommand, IntoAMemberOfADiskImage) {
    test::WriteBytes("IN.BAS", Program);
    std::remove((test::ImageDir() + "RENUM.DSK").c_str());
    EXPECT_EQ(RunLister("--renum 100,,5 --disk 720 -o RENUM.DSK::NEW.BAS IN.BAS").status, 0);
    const Result listed = RunLister("RENUM.DSK::NEW.BAS");
    EXPECT_EQ(listed, (Result{0, "100 PRINT\n105 GOTO 100:GOSUB 999\n", ""}));
}

TEST(RenumberCommand, WhatRenumRefusesWritesNothing) {
    test::WriteBytes("IN.BAS", Program);
    std::remove((test::ImageDir() + "OUT.BAS").c_str());
    EXPECT_EQ(RunLister("--renum 10,,0 -o OUT.BAS IN.BAS"),
              (Result{1, "",
                      "quillon-list: IN.BAS: Illegal function call (a step of 0): nothing "
                      "written\n"}));
    EXPECT_NE(::access((test::ImageDir() + "OUT.BAS").c_str(), F_OK), 0);
    EXPECT_EQ(RunLister("--renum 65529 IN.BAS").status, 1);
    EXPECT_EQ(RunLister("--renum 1,2,3,4 IN.BAS").status, 2);
}

TEST(RenumberCommand, ReadsRenumsArgumentsAsMsxBasicWritesThem) {
    struct Case {
        const char* text;
        std::uint32_t newNumber;
        std::optional<std::uint32_t> old;
        std::uint32_t step;
    };
    for (const Case& c : {Case{"", 10, std::nullopt, 10}, Case{"100", 100, std::nullopt, 10},
                          Case{"100,20", 100, 20, 10}, Case{",20", 10, 20, 10},
                          Case{"100,,5", 100, std::nullopt, 5}, Case{",,5", 10, std::nullopt, 5}}) {
        SCOPED_TRACE(c.text);
        const std::optional<RenumberRequest> request = ParseRenumArguments(c.text);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->newNumber, c.newNumber);
        EXPECT_EQ(request->oldNumber, c.old);
        EXPECT_EQ(request->step, c.step);
    }
    for (const char* wrong : {"100,", "100,20,", ",", "1,2,3,4", "1x", "9999999"}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(ParseRenumArguments(wrong));
    }
}

TEST(AddressesCommand, EachLineAtItsAddress) {
    test::WriteBytes("IN.ASC", Listing);
    test::WriteBytes("IN.BAS", Program);
    EXPECT_EQ(RunLister("--addresses IN.BAS"),
              (Result{0, "8001 10 PRINT\n8007 20 GOTO 10:GOSUB 999\n", ""}));
    EXPECT_EQ(RunLister("--addresses --base 0xC001 IN.ASC"),
              (Result{0, "C001 10 PRINT\nC007 20 GOTO 10:GOSUB 999\n", ""}));
    EXPECT_EQ(RunLister("--base 0xC001 IN.ASC").status, 2);
}

}  // namespace
}  // namespace quillon
