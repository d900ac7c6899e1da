// Runs the real quillon-list executable on small files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ListerRun.h"
#include "support/KindCases.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"
#include "support/ReadFile.h"

namespace quillon {
namespace {

using test::ReadFile;

using Result = test::ListerResult;

// ctest runs the tests of this file in parallel processes: each gets a folder.
std::string Dir() {
    static const std::string dir = [] {
        std::string path =
            ::testing::TempDir() + "quillon-list-" + std::to_string(::getpid()) + "/";
        ::mkdir(path.c_str(), 0755);
        return path;
    }();
    return dir;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = Dir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

Result RunLister(const std::string& args) {
    return test::RunListerIn(Dir(), args);
}

// PRINT "x" with a graphic character and every high byte in a string and in a comment.
std::string HighBytesProgram() {
    test::Bytes body = {0x91, 0x22, 0x01, 0x41};
    for (int b = 0x80; b <= 0xFF; ++b) body.push_back(static_cast<std::uint8_t>(b));
    body.push_back(0x22);
    body.insert(body.end(), {0x3A, 0x8F, 0xE6, 0x01, 0x5A, 0xA0, 0xFF});
    return test::TokenizedProgram({{10, body}, {20, {0x89, 0x20, 0x0E, 0x0A, 0x00}}});
}

std::string HighBytesListing() {
    std::string line =
        "10 PRINT\"\x01"
        "A";
    for (int b = 0x80; b <= 0xFF; ++b) line += static_cast<char>(b);
    return line + "\"'\x01Z\xA0\xFF\n20 GOTO 10\n";
}

TEST(QuillonList, PrintsTheListingOfEitherKind) {
    const std::string bas = WriteFile("HIGH.BAS", HighBytesProgram());
    Result r = RunLister(bas);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, HighBytesListing());
    EXPECT_EQ(r.err, "");

    // Kind by content: an ASCII listing under a .BAS name is still a listing.
    const std::string asc = WriteFile("LISTING.BAS", "10 PRINT\r\n20 GOTO 10\r\n\x1A");
    r = RunLister(asc);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "10 PRINT\n20 GOTO 10\n");

    r = RunLister("--as bas " + asc);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quillon-list: " + asc + ": File is not an MSX-BASIC file\n");
}

// Without --as the content tells the kind, and the name only when the content
// says neither: a .BAS name is then refused as no program, any other name
// listed. Each case of the core's table lists as the core's load of it as
// that kind; --as reads a file as it says whatever it holds.
TEST(QuillonList, KindIsToldByTheContentThenByTheName) {
    for (const test::KindCase& c : test::KindCases()) {
        if (*c.name == '\0') continue;
        SCOPED_TRACE(c.what);
        const std::string path = WriteFile(c.name, c.bytes);
        test::Session core;
        const LoadResult expected = core.Load(ByteSource::Memory(c.bytes), c.read);
        const Result listed =
            expected.Loaded()
                ? Result{0, core.Shown(),
                         expected.endsEarly
                             ? "quillon-list: " + path + ": " + EndsEarlyWarning(expected) + "\n"
                             : ""}
                : Result{1, "",
                         "quillon-list: " + path + ": " + std::string(expected.message) + "\n"};
        EXPECT_EQ(RunLister(path), listed);
    }
    struct Case {
        const char* name;
        const char* args;
        int status;
        std::string out;
    };
    for (const Case& c :
         {Case{"FORCED.BAS", "--as asc ", 0, "CLS\n"}, Case{"FORCED.ASC", "--as bas ", 1, ""}}) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile(c.name, "CLS\r\n");
        const Result r = RunLister(c.args + path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.status == 0
                             ? ""
                             : "quillon-list: " + path + ": File is not an MSX-BASIC file\n");
    }
}

// The padding of a listing's last record is neither printed nor counted.
TEST(QuillonList, EndOfFilePaddingIsNoLine) {
    const std::string padded =
        WriteFile("PADDED.ASC", std::string("10 PRINT\r\n\x1A\x1A\x1A\x1A\0\0\0\0", 18));
    Result r = RunLister(padded);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "10 PRINT\n");
    EXPECT_EQ(RunLister("--stats " + padded).out, "bytes=18\nlines=1\n");

    const std::string middle = WriteFile("MIDDLE.ASC", "10 PRINT\n\x1A\x1A\n20 END\n\x1A");
    EXPECT_EQ(RunLister(middle).out, "10 PRINT\n\x1A\x1A\n20 END\n");
    EXPECT_EQ(RunLister("--stats " + middle).out, "bytes=20\nlines=3\n");
}

// A colon inside a string is a character, in both listings and in the
// cross-reference: 10 PRINT ":<A1>" / 20 PRINT ":<8F>A":PRINT.
TEST(QuillonList, ColonInsideAStringIsACharacter) {
    const std::string bas = WriteFile(
        "COLON.BAS",
        test::TokenizedProgram({{10, {0x91, 0x20, 0x22, 0x3A, 0xA1, 0x22}},
                                {20, {0x91, 0x20, 0x22, 0x3A, 0x8F, 0x41, 0x22, 0x3A, 0x91}}}));
    const std::string listing =
        "10 PRINT \":\xA1\"\n20 PRINT \":\x8F"
        "A\":PRINT\n";
    Result r = RunLister(bas);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, listing);
    EXPECT_EQ(RunLister("--msx " + bas).out, listing);
    EXPECT_EQ(RunLister("--xref " + bas).out, "91 : PRINT\t10,20\n");
}

TEST(QuillonList, CrossReferenceAndCounts) {
    const std::string bas = WriteFile("XREF.BAS", HighBytesProgram());
    Result r = RunLister("--xref " + bas);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "89 : GOTO\t20\n91 : PRINT\t10\n");

    r = RunLister("--stats " + bas);
    EXPECT_EQ(r.out, "bytes=" + std::to_string(HighBytesProgram().size()) + "\nlines=2\n");

    const std::string asc = WriteFile("X.ASC", "10 PRINT\n20 PRINT:GOTO 10\n");
    r = RunLister("--xref --as asc " + asc);
    EXPECT_EQ(r.out, "89 : GOTO\t20\n91 : PRINT\t10,20\n");
}

TEST(QuillonList, OutputFileRoundTripsEveryByte) {
    const std::string bas = WriteFile("ROUND.BAS", HighBytesProgram());
    const std::string out = Dir() + "ROUND.ASC";
    std::remove(out.c_str());
    Result r = RunLister("-o " + out + " " + bas);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::string expected = HighBytesListing();
    std::string crlf;
    for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadFile(out), crlf);

    // Loading the written file again gives the same listing and cross-reference.
    r = RunLister(out);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(RunLister("--xref " + out).out, RunLister("--xref " + bas).out);
}

// 10 A=&O10:B=1! / 20 GOTO 10, the GOTO's target held as a line pointer: the
// lines stand from 0x8001 on, so 0x8000 names line 10.
std::string MsxProgram() {
    return test::TokenizedProgramAt(
        0x8001,
        {{10, {0x41, 0xEF, 0x0B, 0x08, 0x00, 0x3A, 0x42, 0xEF, 0x1D, 0x41, 0x10, 0x00, 0x00}},
         {20, {0x89, 0x20, 0x0D, 0x00, 0x80}}});
}

TEST(QuillonList, MsxListingAndSaveFile) {
    const std::string bas = WriteFile("MSX.BAS", MsxProgram());
    Result r = RunLister("--msx " + bas);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "10 A=&O10:B=1!\n20 GOTO 10\n");
    EXPECT_EQ(RunLister(bas).out, "10 A=8:B=1\n20 GOTO {Not yet implementated line reference}\n")
        << "the default listing stays the viewer's";

    const std::string out = Dir() + "MSX.ASC";
    r = RunLister("--msx -o " + out + " " + bas);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(out), "10 A=&O10:B=1!\r\n20 GOTO 10\r\n\x1A");
    RunLister("-o " + out + " " + bas);
    EXPECT_EQ(ReadFile(out), "10 A=8:B=1\r\n20 GOTO {Not yet implementated line reference}\r\n");

    const std::string xref = RunLister("--xref " + bas).out;
    EXPECT_EQ(xref, "89 : GOTO\t20\nEF : =\t10\n");
    EXPECT_EQ(RunLister("--msx --xref " + bas).out, xref);
    EXPECT_EQ(RunLister("--msx --stats " + bas).out, RunLister("--stats " + bas).out);

    // The saved file loads back to the same cross-reference.
    RunLister("--msx -o " + out + " " + bas);
    EXPECT_EQ(RunLister("--xref " + out).out, xref);
    EXPECT_EQ(RunLister(out).out, "10 A=&O10:B=1!\n20 GOTO 10\n") << "the mark 26 is no line";
}

// 10 END / 20 PRINT"AB": the header at 0, line 10 at 1-6, line 20 at 7-16
// (its string's A at 13), the zero link at 17-18.
std::string CutProgram(std::size_t length) {
    return test::TokenizedProgram({{10, {0x81}}, {20, {0x91, 0x22, 'A', 'B', 0x22}}})
        .substr(0, length);
}

// A file that stops before the zero link is listed as far as it goes, with a
// warning and the status of a load that worked; missing bytes read as 0.
TEST(QuillonList, ProgramThatEndsEarlyIsListedWithAWarning) {
    struct EndCase {
        const char* name;
        std::string bytes;
        const char* options;
        const char* listing;  // nullptr: not checked
        const char* warning;  // "": none
    };
    const EndCase cases[] = {
        {"whole", CutProgram(19), "", "10 END\n20 PRINT\"AB\"\n", ""},
        {"bytes after the end", CutProgram(19) + "\x1A\x00\x80", "", "10 END\n20 PRINT\"AB\"\n",
         ""},
        {"half of the zero link", CutProgram(18), "", "10 END\n20 PRINT\"AB\"\n", "after line 20"},
        {"no zero link", CutProgram(17), "", "10 END\n20 PRINT\"AB\"\n", "after line 20"},
        {"inside a string", CutProgram(14), "", "10 END\n20 PRINT\"A\n", "after line 20"},
        {"inside a string, as MSX-BASIC lists", CutProgram(14), "--msx ", "10 END\n20 PRINT\"A\n",
         "after line 20"},
        {"between two lines", CutProgram(7), "", "10 END\n", "after line 10"},
        {"inside a line's number", CutProgram(9), "", nullptr, "after line 0"},
        {"the header alone", CutProgram(1), "", "", "before its first line"},
        {"read as an ASCII listing", CutProgram(14), "--as asc ", nullptr, ""},
    };
    for (const EndCase& c : cases) {
        const std::string path = WriteFile("CUT.BAS", c.bytes);
        const Result r = RunLister(c.options + path);
        EXPECT_EQ(r.status, 0) << c.name;
        if (c.listing != nullptr) {
            EXPECT_EQ(r.out, c.listing) << c.name;
        }
        EXPECT_EQ(r.err, *c.warning ? "quillon-list: " + path + ": the program ends early, " +
                                          c.warning + "\n"
                                    : "")
            << c.name;
    }
}

TEST(QuillonList, SeveralFilesGoOnAfterAnError) {
    const std::string a = WriteFile("A.ASC", "10 END\n");
    const std::string bad =
        WriteFile("BAD.BAS", std::string("\xFF\x01\x80\x0A\x00\xFF\x01\x00", 8));
    const std::string b = WriteFile("B.ASC", "20 STOP\n");
    Result r = RunLister(a + " " + bad + " " + Dir() + "missing.asc " + b);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "10 END\n20 STOP\n");
    EXPECT_EQ(r.err, "quillon-list: " + bad + ": File is corrupted or contains invalid data\n" +
                         "quillon-list: " + Dir() +
                         "missing.asc: Error opening Input file! (No such file or directory)\n");

    r = RunLister("--xref " + a + " " + b);
    EXPECT_EQ(r.out, "81 : END\t10\n90 : STOP\t20\n") << "each file has its own cross-reference";
}

// A program too long for its listing to wait whole is written as it is
// decoded: damage found after the listing began to go out says so, and the
// outputs that write no listing, and -o's file, show nothing of it.
TEST(QuillonList, DamageFoundAfterTheListingBeganSaysPartOfItWasWritten) {
    std::string bytes = "\xFF";
    std::string listing;
    const std::string text(40, 'X');
    const int lines = 8000;  // some 400 KB of listing
    for (int number = 1; number <= lines; ++number) {
        bytes += "\x01\x80";
        bytes += static_cast<char>(number & 0xFF);
        bytes += static_cast<char>(number >> 8);
        bytes += "\x91\"" + text + "\"";
        bytes += '\0';
        listing += std::to_string(number) + " PRINT\"" + text + "\"\n";
    }
    const std::string good = WriteFile("LONG.BAS", bytes + std::string(2, '\0'));
    // One line more, a function prefix without a function after it.
    const std::string bad =
        WriteFile("LONGBAD.BAS", bytes + std::string("\x01\x80\x41\x1F\xFF\x01\x00\x00\x00", 9));
    EXPECT_EQ(RunLister(good), (Result{0, listing, ""}));

    Result r = RunLister(bad);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.out.empty());
    EXPECT_LT(r.out.size(), listing.size());
    EXPECT_EQ(r.out, listing.substr(0, r.out.size()));
    EXPECT_EQ(r.out.back(), '\n') << "whole lines";
    EXPECT_EQ(r.err, "quillon-list: " + bad +
                         ": File is corrupted or contains invalid data: only part of the "
                         "listing was written\n");

    const std::string out = Dir() + "LONG.ASC";
    for (const std::string& options :
         {std::string("--xref "), std::string("--stats "), "-o " + out + " "}) {
        EXPECT_EQ(
            RunLister(options + bad),
            (Result{1, "",
                    "quillon-list: " + bad + ": File is corrupted or contains invalid data\n"}))
            << options;
        EXPECT_NE(::access(out.c_str(), F_OK), 0) << options << "writes no file";
    }
    r = RunLister("-o " + out + " " + good);
    EXPECT_EQ(r, (Result{0, "", ""}));
    std::string saved;
    for (const char c : listing) saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadFile(out), saved);
}

// A file that the system will not give says why, in the system's words, after
// the listing's message; nothing is printed for it, in any output mode.
TEST(QuillonList, FileThatCannotBeReadSaysWhy) {
    ::mkdir((Dir() + "folder.bas").c_str(), 0755);
    ::mkfifo((Dir() + "pipe.asc").c_str(), 0600);
    WriteFile("plain.txt", "10 END\n");
    const std::pair<const char*, const char*> cases[] = {
        {"missing.bas", "Error opening Input file! (No such file or directory)"},
        {"gone/x.asc", "Error opening Input file! (No such file or directory)"},
        {"plain.txt/x.bas", "Error opening Input file! (Not a directory)"},
        {"pipe.asc", "Error opening Input file! (not a regular file)"},
        // A directory opens; its first read fails.
        {"folder.bas", "Error reading Input file! (Is a directory)"},
    };
    for (const auto& [name, text] : cases) {
        for (const std::string options : {"", "--xref ", "--msx ", "--stats "}) {
            SCOPED_TRACE(options + name);
            EXPECT_EQ(RunLister(options + name),
                      (Result{1, "", "quillon-list: " + std::string(name) + ": " + text + "\n"}));
        }
    }
}

TEST(QuillonList, Usage) {
    Result r = RunLister("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: quillon-list", 0), 0u);
    EXPECT_EQ(RunLister("-h"), r);
    // As the viewer tells its version: the program's name and the version.
    r = RunLister("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("quillon-list ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";

    const std::string a = WriteFile("U.ASC", "10 END\n");
    const std::string wrong[] = {
        "",                                      // no file
        "--bogus " + a,                          // unknown option
        "--as txt " + a,                         // unknown kind
        "--xref --stats " + a,                   // one output at a time
        "-o",                                    // -o without its file
        "-o " + Dir() + "x.asc " + a + " " + a,  // -o takes one input only
    };
    for (const std::string& args : wrong) {
        r = RunLister(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // One line naming the fault, then where the usage is: not the usage itself.
        EXPECT_EQ(r.err.rfind("quillon-list: ", 0), 0u) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << args << r.err;
        EXPECT_TRUE(r.err.ends_with("\nTry 'quillon-list --help'.\n")) << args << r.err;
    }
    EXPECT_EQ(RunLister("--bogus " + a).err,
              "quillon-list: --bogus: no such option\nTry 'quillon-list --help'.\n");
}

// 10 PRINT "(0x01 0x41) 0x80 0x91 0xA4 0xFF" / 20 A=B\C:'0xB1 0xDD 0x07.
const char CharsetListing[] =
    "10 PRINT \"\x01\x41\x80\x91\xA4\xFF\"\r\n"
    "20 A=B\\C:'\xB1\xDD\x07.\r\n";

TEST(QuillonList, CharsetWritesUtf8InTheChosenSet) {
    const std::string asc = WriteFile("SETS.ASC", CharsetListing);
    struct Case {
        const char* set;
        std::string listing;
    };
    for (const Case& c : {
             Case{"intl", "10 PRINT \"☺Çæñ\uFFFD\"\n20 A=B\\C:'ã▌␇.\n"},
             Case{"jp", "10 PRINT \"月♠あ、\uFFFD\"\n20 A=B¥C:'アン␇.\n"},
             Case{"kr", "10 PRINT \"\u3000♠\u3147\u3160\uFFFD\"\n20 A=B₩C:'\uB178\uC4F0␇.\n"},
         }) {
        const Result r = RunLister(std::string("--charset ") + c.set + " " + asc);
        EXPECT_EQ(r.status, 0) << c.set << r.err;
        EXPECT_EQ(r.out, c.listing) << c.set;
    }
    EXPECT_EQ(RunLister(asc).out,
              "10 PRINT \"\x01\x41\x80\x91\xA4\xFF\"\n20 A=B\\C:'\xB1\xDD\x07.\n")
        << "without --charset the bytes stay as they are";

    // A tokenized program: the graphic pair in the string and in the comment
    // after it are one character each.
    const std::string bas = WriteFile("SETS.BAS", HighBytesProgram());
    const std::string out = RunLister("--charset intl " + bas).out;
    EXPECT_EQ(out.substr(0, std::string("10 PRINT\"☺ÇüéâäàåçêëèïîìÄÅÉæÆ").size()),
              "10 PRINT\"☺ÇüéâäàåçêëèïîìÄÅÉæÆ");
    const std::string tail = "■\uFFFD\"'└á\uFFFD\n20 GOTO 10\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST(QuillonList, CharsetWithOutputFileMsxAndCrossReference) {
    const std::string asc = WriteFile("SETSO.ASC", CharsetListing);
    const std::string out = Dir() + "SETSO.TXT";
    Result r = RunLister("--charset jp -o " + out + " " + asc);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(out), "10 PRINT \"月♠あ、\uFFFD\"\r\n20 A=B¥C:'アン␇.\r\n");

    // --msx -o writes no end-of-file mark 26 in UTF-8.
    const std::string bas = WriteFile("SETSM.BAS", MsxProgram());
    r = RunLister("--msx --charset intl -o " + out + " " + bas);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(out), "10 A=&O10:B=1!\r\n20 GOTO 10\r\n");
    EXPECT_EQ(RunLister("--charset intl --msx " + bas).out, "10 A=&O10:B=1!\n20 GOTO 10\n");

    // The cross-reference: keyword names in the set, TAB and lines untouched.
    EXPECT_EQ(RunLister("--xref " + asc).out, "91 : PRINT\t10\nEF : =\t20\nFC : \\\t20\n");
    EXPECT_EQ(RunLister("--charset jp --xref " + asc).out,
              "91 : PRINT\t10\nEF : =\t20\nFC : ¥\t20\n");
    EXPECT_EQ(RunLister("--charset kr --stats " + asc).out, RunLister("--stats " + asc).out);
}

// --xref reads a listing by the scanner's rules; --msx --xref as MSX-BASIC
// reads it, which gives the cross-reference of its tokenized form.
TEST(QuillonList, MsxCrossReferenceReadsAListingAsMsxBasicDoes) {
    const std::string asc = WriteFile("MSXREF.ASC",
                                      "  10 PRINT \"x\":goto 20\r\n"
                                      "20 IF A THEN 10\r\n"
                                      "10 cls:print\r\n");
    EXPECT_EQ(RunLister("--xref " + asc),
              (Result{0, "8B : IF\t20\n91 : PRINT\t0\nDA : THEN\t20\n", ""}));
    const std::string msx = "8B : IF\t20\n91 : PRINT\t10\n9F : CLS\t10\nDA : THEN\t20\n";
    EXPECT_EQ(RunLister("--msx --xref " + asc), (Result{0, msx, ""}));
    ASSERT_EQ(RunLister("--tokenize -o " + Dir() + "MSXREF.BAS " + asc).status, 0);
    EXPECT_EQ(RunLister("--xref " + Dir() + "MSXREF.BAS"), (Result{0, msx, ""}));
    EXPECT_EQ(RunLister("--msx --xref " + Dir() + "MSXREF.BAS"), (Result{0, msx, ""}));
    // The listing itself is the same with --msx.
    EXPECT_EQ(RunLister("--msx " + asc).out, RunLister(asc).out);

    // A line MSX-BASIC would not take is told, and the rest is listed.
    const std::string odd = WriteFile("MSXODD.ASC", "REM a title\n10 END\n20 A=&H10000\n");
    EXPECT_EQ(RunLister("--msx --xref " + odd),
              (Result{0, "81 : END\t10\n",
                      "quillon-list: " + odd +
                          ": 2 lines are not read as MSX-BASIC reads them, and their keywords "
                          "are not listed; the first, file line 1: no line number at its start "
                          "(Direct statement in file)\n"}));
}

TEST(QuillonList, CharsetList) {
    const Result r = RunLister("--charset list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* name : {"intl", "jp", "kr", "ru", "br", "pl"})
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + name + " "), std::string::npos) << name;
    EXPECT_EQ(r.out.rfind("intl ", 0), 0u) << "the default comes first";

    const std::string a = WriteFile("CS.ASC", "10 END\n");
    for (const std::string& args : {std::string("--charset"), "--charset xx " + a,
                                    "--charset ar " + a, "--charset intl --charset jp " + a}) {
        const Result wrong = RunLister(args);
        EXPECT_EQ(wrong.status, 2) << args;
        EXPECT_EQ(wrong.out, "") << args;
        EXPECT_TRUE(wrong.err.ends_with("Try 'quillon-list --help'.\n")) << args;
    }
    EXPECT_NE(RunLister("--charset xx " + a).err.find("no character set \"xx\""),
              std::string::npos);
}

TEST(QuillonList, ReportsAnUnwritableOutput) {
    const std::string a = WriteFile("W.ASC", "10 END\n");
    Result r = RunLister("-o " + Dir() + "no-such-dir/OUT.ASC " + a);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace quillon
