#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charset/CharacterSet.h"
#include "decode/TokenDecoder.h"
#include "imagewrite/BlankDisk.h"
#include "load/ProgramLoader.h"

namespace quillon {

struct ListerMode;
struct ListingOutput;

// What the command line asks quillon-list to do.
struct ListerOptions {
    const ListerMode* mode = nullptr;       // the listing when no mode is named
    const ListingOutput* output = nullptr;  // the listing's: the listing itself, --xref, --stats
    std::string modeValue;                  // the value of a mode that takes one: --extract DIR
    std::optional<ProgramKind> kind;        // --as; none: by content, then by name
    DecodeOptions decode;                   // --msx
    std::optional<CharacterSet> charset;    // --charset; none: the bytes as they are
    std::string outPath;                    // -o
    std::optional<std::uint32_t> base;      // --base
    std::optional<imagewrite::BlankDiskSize> newDisk;  // --disk
    std::vector<std::string> files;
};

struct ParsedArguments {
    enum class Outcome {
        Run,           // options holds what to do
        Help,          // --help or -h: print the usage
        Version,       // --version: print the version
        ListCharsets,  // --charset list: print the sets
        Wrong,         // a usage error: error says which argument is wrong and why
    };
    Outcome outcome = Outcome::Run;
    ListerOptions options;
    std::string error;
};

// The arguments after the program's name. The first --help, --version or
// --charset list
// ends the parsing; the first argument that is wrong does too.
ParsedArguments ParseListerArguments(const std::vector<std::string>& args);

}  // namespace quillon
