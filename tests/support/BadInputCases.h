#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "listing/LoadStatus.h"
#include "listing/ProgramState.h"

namespace quillon::test {

// What one load of a bad input ends with.
struct ExpectedLoad {
    LoadStatus status;
    std::string listing;  // shown: the listing, or the failure's message and LF
    std::int64_t lines;   // program lines read (TFile's rowc)
};

// Inputs that are not what their name says, one row each, shared by the
// layers that load files (the load entry, files on disk, the window), so that
// each runs the same cases its own way.
struct BadInputCase {
    const char* name;
    // Made when a test needs them: some are 50 MB.
    std::function<std::string()> bytes;
    // Read as a tokenized program; nothing for the rows that start as a
    // listing, and for those that start with 0xFF and must decode from a file
    // as they do from memory.
    std::optional<ExpectedLoad> asProgram;
    // Starts as a listing does (a digit first), and so is one under any name.
    bool startsAsListing = false;
    // The Token list items a listing reading of the bytes shows, when short
    // enough to write down; nothing for the large random rows.
    std::optional<std::vector<std::string>> listingKeywords;
};

const std::vector<BadInputCase>& BadInputCases();

// What reading bytes as an ASCII listing gives: every line, with every byte
// but the CRs and the end-of-file marks, ended by LF.
ExpectedLoad AsListing(const std::string& bytes);

// The failure's message as the listing area shows it.
std::string ShownMessage(LoadStatus status);

}  // namespace quillon::test
