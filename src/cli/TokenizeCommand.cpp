#include "TokenizeCommand.h"

#include "images/Images.h"
#include "input/InputResolver.h"
#include "output/SafeFileWriter.h"
#include "shared/BufferedFile.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {

namespace {

int DigitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// In the printable form of the other modes' messages: the names can hold a
// terminal's escape codes or a line break.
void Tell(std::FILE* err, const std::string& name, const std::string& what) {
    const std::string line = "quillon-list: " + PrintableName(name + ": " + what) + "\n";
    std::fwrite(line.data(), 1, line.size(), err);
}

}  // namespace

bool ParseBaseAddress(std::string_view text, std::uint32_t& address) {
    unsigned base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" ||
                            text.substr(0, 2) == "&H" || text.substr(0, 2) == "&h")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return false;
        value = value * base + static_cast<std::uint32_t>(digit);
        if (value > 0xFFFF) return false;
    }
    address = value;
    return true;
}

TokenizeOutcome RunTokenize(const TokenizeRequest& request, bool stdoutIsTerminal, std::FILE* err) {
    TokenizeOutcome outcome;
    outcome.status = 1;
    if (request.outPath.empty() && stdoutIsTerminal) {
        std::fputs(
            "quillon-list: a tokenized program is not written to a terminal: give -o OUT, or "
            "send the output to a file or a pipe\n",
            err);
        return outcome;
    }
    TokenizeOptions options;
    options.base = request.base;
    TokenizeResult result;
    auto tokenize = [&](BufferedFile& listing) {
        // The first byte of a tokenized program is 0xFF, which no listing starts with.
        if (listing.HasMore() && *listing.Ahead() == 0xFF) return false;
        result = TokenizeListing(listing, options);
        return true;
    };
    bool listing = true;
    bool incomplete = false;  // the image said that something in it is not read
    const ResolvedInput input = ResolveInput(request.file);
    if (input.name.IsMember()) {
        for (const std::string& notice : input.notices) Tell(err, input.name.path, notice);
        incomplete = input.incomplete;
        if (!input.error.empty()) {
            Tell(err, request.file, input.error);
            return outcome;
        }
        if (IsImageKind(input.kind)) {
            Tell(err, request.file,
                 "an image, not a listing: give one of its members as " + request.file + "::NAME");
            return outcome;
        }
    }
    BufferedFile file = input.Source().Open();
    if (!file.IsOpen()) {
        Tell(err, request.file, "cannot be opened for reading");
        return outcome;
    }
    listing = tokenize(file);
    if (!listing) {
        Tell(err, request.file,
             "a tokenized program already: --tokenize takes an ASCII listing (list it to get "
             "one)");
        return outcome;
    }
    if (!result.Tokenized()) {
        Tell(err, request.file, result.Message() + ": nothing written");
        return outcome;
    }
    if (request.outPath.empty()) {
        outcome.toStdout = std::move(result.program);
    } else if (std::string error; !WriteFileSafely(request.outPath, result.program, error)) {
        Tell(err, request.outPath, error);
        return outcome;
    }
    outcome.status = incomplete ? 1 : 0;
    return outcome;
}

}  // namespace quillon
