// What a reader is told of a program's findings as it opens: one sentence a
// kind, a few findings named in each, the rest counted.
#include "program/FindingsSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

using Told = std::vector<std::string>;

TEST(FindingsSummary, OneFindingOfEachKindIsToldWhole) {
    const ProgramMap map = MapAsciiListing(
        "10 GOTO 999\n"
        "20 SCALE=1:SCREW=2\n"
        "30 GOTO 99999\n");
    EXPECT_EQ(FindingsSummary(map),
              Told({"MSX-BASIC loads a line otherwise than written: line 30: line number 99999 is "
                    "above 65529",
                    "1 jump goes to a line that does not exist: 10 to 999",
                    "SCALE and SCREW are one variable to MSX-BASIC: SC"}));
}

TEST(FindingsSummary, ManyAreCountedAfterTheFirstFive) {
    std::string listing;
    for (int line = 10; line <= 70; line += 10)
        listing += std::to_string(line) + " GOSUB " + std::to_string(1000 + line) + "\n";
    listing += "80 SCALE=1:SCREW=2\n90 ALPHA=1:ALIEN=2\n";
    EXPECT_EQ(FindingsSummary(MapAsciiListing(listing)),
              Told({"7 jumps go to lines that do not exist: 10 to 1010, 20 to 1020, 30 to 1030, "
                    "40 to 1040, 50 to 1050, and 2 more",
                    "names that MSX-BASIC reads as one variable: SCALE and SCREW (SC), ALPHA and "
                    "ALIEN (AL)"}));
}

TEST(FindingsSummary, NothingForAProgramWithoutFindings) {
    EXPECT_TRUE(FindingsSummary(MapAsciiListing("10 GOTO 20\n20 END\n")).empty());
    // A file with no program line is told by its load, not here.
    EXPECT_TRUE(FindingsSummary(MapAsciiListing("PRINT 1\n")).empty());
}

}  // namespace
}  // namespace quillon
