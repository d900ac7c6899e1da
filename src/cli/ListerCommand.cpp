#include "ListerCommand.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "../listing/AsciiListingWriter.h"
#include "../load/ProgramLoader.h"
#include "../shared/BufferedFile.h"

namespace quillon {

namespace {

constexpr std::string_view Usage =
    "usage: quillon-list [--as bas|asc] [--msx] [--xref | --stats] [-o OUT] FILE...\n"
    "\n"
    "Prints the listing of MSX-BASIC programs, tokenized (.BAS) or ASCII (.ASC).\n"
    "\n"
    "  --as bas|asc  read every FILE as a tokenized program or as an ASCII listing\n"
    "                (default: tokenized when the first byte is 0xFF)\n"
    "  --msx         write the listing as MSX-BASIC itself lists it (&O octal,\n"
    "                type marks, line pointers as numbers); with -o, as SAVE \"X\",A\n"
    "                saves it, ended by the byte 26\n"
    "  --xref        print the cross-reference: one keyword a line, a TAB, its lines\n"
    "  --stats       print bytes=N and lines=N\n"
    "  -o OUT        write the listing to OUT as an ASCII file with CR LF line ends\n"
    "                (only with one FILE)\n"
    "  --help        print this text\n";

enum class Kind { ByContent, Tokenized, Ascii };
enum class Output { Listing, CrossReference, Counts };

struct Options {
    Kind kind = Kind::ByContent;
    Output output = Output::Listing;
    DecodeOptions decode;
    std::string outPath;
    std::vector<std::string> files;
};

bool StartsTokenized(const std::string& path) {
    BufferedFile file(path);
    return file.Next() == 0xFF;
}

bool WriteAll(std::FILE* stream, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// Writes beside the target and renames over it, so that a failed write
// never leaves a half-written listing in place of an existing file.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string temporary = path + ".quillon-tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(file, bytes);
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(written ? errno : writeErrno);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// 0 when parsed, else the exit status to return at once.
int ParseArguments(int argc, char** argv, Options& options, std::FILE* out) {
    bool outputChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto needValue = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help") {
            WriteAll(out, Usage);
            return -1;
        } else if (arg == "--as") {
            const char* value = needValue();
            if (value == nullptr) return 2;
            const std::string_view kind = value;
            if (kind == "bas")
                options.kind = Kind::Tokenized;
            else if (kind == "asc")
                options.kind = Kind::Ascii;
            else
                return 2;
        } else if (arg == "--msx") {
            options.decode.rendering = Rendering::Msx;
        } else if (arg == "--xref" || arg == "--stats") {
            if (outputChosen) return 2;
            outputChosen = true;
            options.output = arg == "--xref" ? Output::CrossReference : Output::Counts;
        } else if (arg == "-o") {
            const char* value = needValue();
            if (value == nullptr || !options.outPath.empty()) return 2;
            options.outPath = value;
        } else if (arg == "--") {
            for (++i; i < argc; ++i) options.files.emplace_back(argv[i]);
        } else if (arg.size() > 1 && arg.front() == '-') {
            return 2;
        } else {
            options.files.emplace_back(arg);
        }
    }
    if (options.files.empty()) return 2;
    if (!options.outPath.empty() && options.files.size() != 1) return 2;
    return 0;
}

std::string CrossReference(ProgramState& state) {
    std::string text;
    const std::vector<std::string> items = state.Keywords.FillTokenList();
    for (std::size_t k = 0; k < items.size(); ++k) {
        text += items[k];
        text += '\t';
        text += state.Keywords.Entry(state.Keywords.UsedTokenIds[k]).ref;
        text += '\n';
    }
    return text;
}

}  // namespace

int RunLister(int argc, char** argv, std::FILE* out, std::FILE* err) {
    Options options;
    const int parsed = ParseArguments(argc, argv, options, out);
    if (parsed == -1) return 0;
    if (parsed != 0) {
        WriteAll(err, Usage);
        return parsed;
    }

    StringListingArea area;
    ProgramState state(area);
    int status = 0;
    for (const std::string& path : options.files) {
        LoadOptions load;
        load.decode = options.decode;
        const bool tokenized = options.kind == Kind::Tokenized ||
                               (options.kind == Kind::ByContent && StartsTokenized(path));
        load.kind = tokenized ? ProgramKind::Tokenized : ProgramKind::Ascii;
        const LoadResult loaded = LoadProgram(state, ByteSource::File(path), load);
        if (!loaded.Loaded()) {
            std::fprintf(err, "quillon-list: %s: %.*s\n", path.c_str(),
                         static_cast<int>(loaded.message.size()), loaded.message.data());
            status = 1;
            continue;
        }
        if (!options.outPath.empty()) {
            std::string error;
            std::string bytes = AsciiListingBytes(loaded.listing);
            // SAVE "X",A ends the file with the end-of-file mark of CP/M and MSX-DOS.
            if (options.decode.rendering == Rendering::Msx) bytes += '\x1A';
            if (!WriteFileAtomically(options.outPath, bytes, error)) {
                std::fprintf(err, "quillon-list: %s: %s\n", options.outPath.c_str(), error.c_str());
                status = 1;
            }
        }
        switch (options.output) {
            case Output::Listing:
                if (options.outPath.empty()) WriteAll(out, loaded.listing);
                break;
            case Output::CrossReference: WriteAll(out, CrossReference(state)); break;
            case Output::Counts:
                std::fprintf(out, "bytes=%lld\nlines=%d\n", static_cast<long long>(loaded.size),
                             loaded.rowc);
                break;
        }
    }
    if (std::fflush(out) != 0) {
        std::fprintf(err, "quillon-list: cannot write the output: %s\n", std::strerror(errno));
        status = 1;
    }
    return status;
}

}  // namespace quillon
