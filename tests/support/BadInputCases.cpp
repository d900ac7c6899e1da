#include "BadInputCases.h"

#include <algorithm>

#include "support/FiveLineProgram.h"
#include "support/RandomBytes.h"
#include "support/TextLines.h"

namespace quillon::test {

namespace {

using namespace std::string_literals;

std::string TwentyMegabyteLine() {
    std::string line = "10 ";
    while (line.size() < 20'000'000) line += "PRINT A$;\"\xB1\":";
    return line;
}

}  // namespace

std::string ShownMessage(LoadStatus status) {
    return std::string(LoadErrorMessage(status)) + "\n";
}

ExpectedLoad AsListing(const std::string& bytes) {
    std::string listing = AsciiListingOf(bytes);
    const auto lines = static_cast<std::int64_t>(std::count(listing.begin(), listing.end(), '\n'));
    return {LoadStatus::Ok, std::move(listing), lines};
}

const std::vector<BadInputCase>& BadInputCases() {
    static const std::vector<BadInputCase> cases = [] {
        const ExpectedLoad notMsxBasic{LoadStatus::NotMsxBasic,
                                       ShownMessage(LoadStatus::NotMsxBasic), 0};
        std::vector<BadInputCase> rows;
        rows.push_back(
            {"empty file", [] { return ""s; }, notMsxBasic, false, std::vector<std::string>{}});
        rows.push_back({"only 0xFF", [] { return "\xFF"s; }, ExpectedLoad{LoadStatus::Ok, "", 0},
                        false, std::nullopt});
        // The first line whole, then a line whose last byte is the prefix of a
        // function without its code.
        rows.push_back(
            {"0xFF as the last byte",
             [] { return FiveLineProgramBytes.substr(0, 1 + 16) + "\x01\x80\x14\x00\xFF"s; },
             ExpectedLoad{LoadStatus::Corrupted, ShownMessage(LoadStatus::Corrupted), 2}, false,
             std::nullopt});
        // NUL ends a listing line: 100,000 empty lines.
        rows.push_back({"NUL bytes", [] { return std::string(100'000, '\0'); }, notMsxBasic, false,
                        std::vector<std::string>{}});
        // CR alone ends no line: the three statements are one line numbered 10.
        rows.push_back({"CR-only line ends", [] { return "10 PRINT\r20 GOTO 10\r30 END\r"s; },
                        std::nullopt, true,
                        std::vector<std::string>{"81 : END", "89 : GOTO", "91 : PRINT"}});
        rows.push_back({"one 20 MB line", TwentyMegabyteLine, std::nullopt, true,
                        std::vector<std::string>{"91 : PRINT"}});
        rows.push_back({"50 MB of random bytes", [] { return RandomBytes(50'000'000, 5); },
                        notMsxBasic, false, std::nullopt});
        rows.push_back({"50 MB of random bytes after the header",
                        [] {
                            std::string program(1, '\xFF');
                            return program.append(RandomBytes(50'000'000, 6));
                        },
                        std::nullopt, false, std::nullopt});
        return rows;
    }();
    return cases;
}

}  // namespace quillon::test
