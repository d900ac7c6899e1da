// Feeds arbitrary bytes to the tokenizer as an ASCII listing. Either it says
// what is wrong and gives no program, or it gives a program that holds
// together: lines in rising order, each linked to the next from 0x8001, with
// no more text than MSX-BASIC takes, which the decoder reads back whole.
// The same bytes as one line's text: a fault that the line's start tells is
// the one the whole line has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "support/LoadSession.h"
#include "tokenize/LineCruncher.h"
#include "tokenize/ListingTokenizer.h"

using namespace quillon;

namespace {

std::size_t LinesOf(std::string_view bytes) {
    std::size_t lines = 0;
    for (const char c : bytes) lines += c == '\n';
    return lines + 1;
}

unsigned WordAt(const std::string& program, std::size_t at) {
    return static_cast<unsigned char>(program[at]) |
           static_cast<unsigned>(static_cast<unsigned char>(program[at + 1])) << 8;
}

// The program's lines, walked by their links; checks each as it goes.
std::size_t CheckStructure(const std::string& program) {
    FUZZ_CHECK(program.size() >= 3 && program[0] == '\xFF', "a program starts with 0xFF");
    FUZZ_CHECK(program.size() - 1 <= 0x10000 - 0x8001, "and fits the memory from 0x8001");
    std::size_t at = 1;
    unsigned address = 0x8001;
    long previous = -1;
    std::size_t lines = 0;
    for (;;) {
        FUZZ_CHECK(at + 2 <= program.size(), "every link is whole");
        const unsigned link = WordAt(program, at);
        if (link == 0) break;
        FUZZ_CHECK(link > address + 5, "a link points past its line");
        const std::size_t end = at + (link - address);
        FUZZ_CHECK(end <= program.size() - 2, "and within the program");
        const unsigned number = WordAt(program, at + 2);
        FUZZ_CHECK(static_cast<long>(number) > previous && number <= 65529,
                   "line numbers rise and stay at most 65529");
        FUZZ_CHECK(program[end - 1] == '\0', "a line ends in 0 where the next begins");
        FUZZ_CHECK(link - address - 5 <= MaxCrunchedLine, "a line's text fits the line buffer");
        previous = number;
        address = link;
        at = end;
        ++lines;
    }
    FUZZ_CHECK(at + 2 == program.size(), "nothing follows the zero link");
    return lines;
}

// A start of text cut anywhere tells no fault, or the whole text's.
void CheckLineStarts(std::string_view text) {
    std::string out;
    const CrunchFault whole = CrunchLine(text, out);
    for (std::size_t cut = 0; cut <= text.size(); cut += 1 + cut / 8) {
        const CrunchFault start = CrunchLineStart(text.substr(0, cut));
        if (start.kind == CrunchFault::None) continue;
        FUZZ_CHECK(start.kind == whole.kind && start.begin == whole.begin,
                   "the start of a line tells the fault of the whole line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckLineStarts(bytes);
    const TokenizeResult result = TokenizeListing(bytes);
    if (!result.Tokenized()) {
        FUZZ_CHECK(result.program.empty(), "an error gives no program");
        FUZZ_CHECK(
            result.errorLine >= 0 && static_cast<std::size_t>(result.errorLine) <= LinesOf(bytes),
            "the error names a line of the listing, or none");
        return 0;
    }
    const std::size_t lines = CheckStructure(result.program);
    FUZZ_CHECK(lines <= LinesOf(bytes), "no more lines than the listing has");
    for (const Rendering rendering : {Rendering::Viewer, Rendering::Msx}) {
        test::Session s;
        FUZZ_CHECK(s.Tokenized(result.program, rendering).status == LoadStatus::Ok,
                   "the decoder reads the program back");
        FUZZ_CHECK(static_cast<std::size_t>(s.state.CurrentFile.rowc) == lines, "line by line");
    }
    return 0;
}
