#pragma once

#include <string>
#include <string_view>

namespace quillon::imagewrite {

// A file name as an MSX-DOS directory entry holds it: the 11 bytes of its
// 8 + 3 characters, upper case, blank-padded; or why MSX-DOS cannot hold it.
struct MsxDosName {
    std::string entry;  // 11 bytes when error is empty
    std::string error;
};
MsxDosName ToMsxDosName(std::string_view name);

// The member name proposed for a program whose own file name is leaf: its
// base name (before the last dot) in upper case, what MSX-DOS cannot hold
// as '_', cut to 8 characters, with extension (".BAS", ".ASC"); on a
// cassette (extension empty) cut to the tape's 6. "PROGRAM" for no name.
std::string ProposedMemberName(std::string_view leaf, std::string_view extension, bool cassette);

// The name an entry's 11 bytes show: "GAME.BAS", "README".
std::string ShownDosName(std::string_view entry);

}  // namespace quillon::imagewrite
