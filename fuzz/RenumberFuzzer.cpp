// Feeds arbitrary bytes to the renumberer, as a tokenized program and as an
// ASCII listing, with RENUM's numbers taken from the first bytes. Whatever
// they hold: a refusal writes nothing; a renumbering is the input with its
// edits, which stand in order inside it; a tokenized program keeps its size;
// a renumbered listing tokenizes to the renumbered tokenized program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "renumber/ProgramRenumber.h"
#include "tokenize/ListingTokenizer.h"

using namespace quillon;

namespace {

void CheckResult(std::string_view input, const RenumberResult& result) {
    if (!result.Renumbered()) {
        FUZZ_CHECK(result.program.empty() && result.edits.empty(), "a refusal writes nothing");
        FUZZ_CHECK(!result.message.empty(), "a refusal says why");
        return;
    }
    std::string applied(input);
    std::size_t end = 0;
    for (const RenumberEdit& edit : result.edits) {
        FUZZ_CHECK(edit.at >= end && edit.at + edit.length <= input.size(),
                   "the edits stand in order inside the input");
        end = edit.at + edit.length;
    }
    for (auto edit = result.edits.rbegin(); edit != result.edits.rend(); ++edit)
        applied.replace(edit->at, edit->length, edit->text);
    FUZZ_CHECK(applied == result.program, "the program is the input with its edits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    RenumberRequest request;
    // Past 65529 too, and a step of 0, which RENUM refuses.
    request.newNumber = static_cast<std::uint32_t>(data[0] | data[1] << 8) % 66000;
    if (data[2] != 0) request.oldNumber = static_cast<std::uint32_t>(data[3] | data[4] << 8);
    request.step = data[5] % 64;
    const std::string_view input(reinterpret_cast<const char*>(data) + 6, size - 6);

    const RenumberResult tokenized = RenumberProgram(input, ProgramKind::Tokenized, request);
    CheckResult(input, tokenized);
    if (tokenized.Renumbered())
        FUZZ_CHECK(tokenized.program.size() == input.size(), "a program keeps its size");

    const RenumberResult listing = RenumberProgram(input, ProgramKind::Ascii, request);
    CheckResult(input, listing);
    if (listing.Renumbered()) {
        const TokenizeResult before = TokenizeListing(input);
        FUZZ_CHECK(before.Tokenized(), "only a listing that tokenizes is renumbered");
        const RenumberResult program =
            RenumberProgram(before.program, ProgramKind::Tokenized, request);
        FUZZ_CHECK(program.Renumbered(), "its program is renumbered too");
        FUZZ_CHECK(TokenizeListing(listing.program).program == program.program,
                   "the renumbered listing tokenizes to the renumbered program");
        FUZZ_CHECK(listing.warnings.size() == program.warnings.size(),
                   "both forms tell the same undefined lines");
    }
    return 0;
}
