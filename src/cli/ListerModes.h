#pragma once

// What quillon-list can do: its modes (the listing, --ls, --extract,
// --tokenize), each run by a function in a file of its own, and the
// listing's outputs (the listing itself, --xref, --stats, --jumps,
// --variables, --check). Adding one is that file and a row in a table of
// ListerModes.cpp.

#include <span>
#include <string_view>

#include "CheckedOutput.h"
#include "ListerOptions.h"
#include "ListerReport.h"

namespace quillon {

// What a mode runs with.
struct ListerRun {
    const ListerOptions& options;
    CheckedOutput& out;
    ListerReport& report;
    bool stdoutIsTerminal;
};

// The options a mode takes besides its files; any other is a usage error.
enum Takes : unsigned {
    TakesKind = 1u << 0,     // --as
    TakesMsx = 1u << 1,      // --msx
    TakesCharset = 1u << 2,  // --charset
    TakesOutFile = 1u << 3,  // -o (then one file only)
    TakesBase = 1u << 4,     // --base
    TakesOutputs = 1u << 5,  // --xref, --stats and the other outputs of the listing
    OneFileOnly = 1u << 6,
    TakesDisk = 1u << 7,  // --disk, the kind of disk a missing image is made as
};

struct ListerMode {
    std::string_view flag;  // "--ls"; "" for the listing, which needs none
    // "DIR" for a mode that takes a value, else ""; in brackets, a value that
    // may be left out, taken only when the next argument has its form.
    std::string_view valueName;
    unsigned takes;
    void (*run)(ListerRun& run);
};

// One program listed: its load.
struct ListedProgram {
    std::string_view name;
    const ByteSource& source;
    ProgramKind kind;  // what it was read as
    const LoadResult& loaded;
    ProgramState& state;
};

// What an output needs of the listing.
enum class ListingUse {
    Streamed,  // the listing itself: written as it is decoded, kept nowhere
    None,      // nothing (the listing goes only to -o, as it is decoded)
    Whole,     // all of it in memory, in loaded.listing
    // An ASCII listing's all in memory, as Whole; a tokenized program's kept
    // nowhere, as None: the output reads the program's bytes again.
    WholeAscii,
};

struct ListingOutput {
    std::string_view flag;  // "--xref"; "" for the listing itself
    bool crossReference;    // whether the load records the lines of each keyword
    ListingUse listing;
    // What is printed after the load; null for the listing itself, written
    // while it loads.
    void (*print)(const ListedProgram& program, ListerRun& run);
};

// The modes, the listing first; the listing's outputs, the listing itself first.
std::span<const ListerMode> ListerModes();
std::span<const ListingOutput> ListingOutputs();

}  // namespace quillon
