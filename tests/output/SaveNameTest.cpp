#include "output/SaveName.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(SaveTargetPath, ExistingFileKeepsItsName) {
    EXPECT_EQ(SaveTargetPath("/home/msx/prog.asc", true), "/home/msx/prog.asc");
}

TEST(SaveTargetPath, NewFileGetsAnUpperCaseName) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    for (const Case c : {
             Case{"/home/msx/prog.asc", "/home/msx/PROG.ASC"},  // "prog" typed, .asc appended
             Case{"/home/msx/Prog.Asc", "/home/msx/PROG.ASC"},
             Case{"/home/msx/PROG.ASC", "/home/msx/PROG.ASC"},
             Case{"prog.asc", "PROG.ASC"},
             Case{"/lower/dir.d/game1_v2.asc", "/lower/dir.d/GAME1_V2.ASC"},
             Case{"/d/", "/d/"},
             // Latin-1 letters in a UTF-8 name: e acute, y and micro sign by their
             // simple upper case; sharp s and the division sign have none.
             Case{"/d/\xC3\xA9t\xC3\xA9.asc", "/d/\xC3\x89T\xC3\x89.ASC"},
             Case{"/d/\xC3\xBF\xC2\xB5.asc", "/d/\xC5\xB8\xCE\x9C.ASC"},
             Case{"/d/\xC3\x9F\xC3\xB7.asc", "/d/\xC3\x9F\xC3\xB7.ASC"},
             // Outside Latin-1 nothing changes (Cyrillic zhe).
             Case{"/d/\xD0\xB6.asc", "/d/\xD0\xB6.ASC"},
         }) {
        EXPECT_EQ(SaveTargetPath(c.chosen, false), c.written) << c.chosen;
    }
}

}  // namespace
}  // namespace quillon
