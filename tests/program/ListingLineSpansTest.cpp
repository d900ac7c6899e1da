// Where a listing line's jumps and variable names stand in its text, for the
// viewer: each found by the bytes MSX-BASIC would store for the line, and
// placed back on the characters it came from.
#include <gtest/gtest.h>

#include <string>

#include "program/ListingLineSpans.h"

namespace quillon {
namespace {

// "begin-end:target" for each jump ("*" for a pointer), "begin-end:NAME" for
// each name, as written, in the line's order.
std::string Shown(const ListingLineSpans& spans) {
    std::string text;
    for (const ListingLineSpans::Jump& jump : spans.jumps)
        text += std::to_string(jump.begin) + "-" + std::to_string(jump.end) + ":" +
                (jump.ref.pointer        ? std::string("*")
                 : !jump.refused.empty() ? "!" + jump.refused
                                         : std::to_string(jump.ref.value)) +
                " ";
    for (const ListingLineSpans::Name& name : spans.names)
        text += std::to_string(name.begin) + "-" + std::to_string(name.end) + ":" +
                name.written.Text() + " ";
    return text;
}

TEST(ListingLineSpans, JumpsAndNamesByTheirPlaceInTheLine) {
    const struct {
        const char* what;
        const char* line;
        const char* spans;
    } cases[] = {
        {"a jump", "10 GOTO 100", "8-11:100 "},
        {"blanks before the number, and two after it", "  20  GOTO 100", "11-14:100 "},
        {"a list, and a number in a string", "30 ON X GOTO 10, 200:PRINT \"GOTO 5\"",
         "13-15:10 17-20:200 6-7:X "},
        {"names, THEN and ELSE", "40 SCALE=1:IF A THEN 20 ELSE 30",
         "21-23:20 29-31:30 3-8:SC 14-15:A "},
        {"a keyword inside a name, in lower case", "50 goto 9:score=1", "8-9:9 10-12:SC 14-15:E "},
        {"type marks and arrays", "60 A$(1)=B#+C%", "3-5:A$() 9-11:B# 12-14:C% "},
        {"after constants", "70 PRINT 1E6:A=&HFF:B=.5", "13-14:A 20-21:B "},
        {"PRINT's short form", "80 ?A", "4-5:A "},
        {"a CR at the end", "90 GOTO 10\r", "8-10:10 "},
        {"an unnamed line pointer", "100 GOTO {Not yet implementated line reference}:A=1",
         "9-47:* 48-49:A "},
        {"a comment", "110 A=1:'B GOTO 20", "4-5:A "},
        // What the cruncher refuses is read as blanks; a line number it
        // refuses is a jump that no line can answer.
        {"a constant MSX-BASIC cannot store", "120 X=99999999999%:GOTO 10", "24-26:10 4-5:X "},
        {"a line number above 65529", "130 ON X GOTO 10,99999,20",
         "14-16:10 23-25:20 17-22:!99999 "
         "7-8:X "},
        {"a stray byte", "140 A=1\x80:GOTO 10", "14-16:10 4-5:A "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.line);
        const ListingLineSpans spans = SpansOfListingLine(c.line);
        ASSERT_TRUE(spans.start.has_value());
        EXPECT_EQ(Shown(spans), c.spans);
    }
}

TEST(ListingLineSpans, TheTextOfASpanIsWhatWasWritten) {
    const std::string line = "10 IF SCORE>HIGH THEN GOSUB 1000 ELSE PRINT HIGH$";
    const ListingLineSpans spans = SpansOfListingLine(line);
    ASSERT_EQ(spans.jumps.size(), 1u);
    EXPECT_EQ(line.substr(spans.jumps[0].begin, spans.jumps[0].end - spans.jumps[0].begin), "1000");
    std::string names;
    for (const ListingLineSpans::Name& name : spans.names)
        names += line.substr(name.begin, name.end - name.begin) + "=" + name.spelling + " ";
    EXPECT_EQ(names, "SC=SC E=E HIGH=HIGH HIGH$=HIGH ");
}

TEST(ListingLineSpans, LinesThatAreNoProgramLines) {
    for (const char* line : {"", "   ", "REM no number", "65530 GOTO 10", "\x1A"}) {
        SCOPED_TRACE(line);
        const ListingLineSpans spans = SpansOfListingLine(line);
        EXPECT_FALSE(spans.start.has_value());
        EXPECT_TRUE(spans.jumps.empty() && spans.names.empty());
    }
    EXPECT_EQ(SpansOfListingLine("65529 GOTO 10").start->number, 65529);
}

}  // namespace
}  // namespace quillon
