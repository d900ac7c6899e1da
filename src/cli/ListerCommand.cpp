#include "ListerCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../charset/CharacterSet.h"
#include "../listing/AsciiListingWriter.h"
#include "../load/ProgramLoader.h"
#include "../output/SafeFileWriter.h"
#include "../shared/BufferedFile.h"

namespace quillon {

namespace {

constexpr std::string_view Usage =
    "usage: quillon-list [--as bas|asc] [--msx] [--charset NAME] [--xref | --stats]\n"
    "                    [-o OUT] FILE...\n"
    "       quillon-list --charset list\n"
    "\n"
    "Prints the listing of MSX-BASIC programs, tokenized (.BAS) or ASCII (.ASC).\n"
    "\n"
    "  --as bas|asc  read every FILE as a tokenized program or as an ASCII listing\n"
    "                (default: tokenized when the first byte is 0xFF)\n"
    "  --msx         write the listing as MSX-BASIC itself lists it (&O octal,\n"
    "                type marks, line pointers as numbers); with -o, as SAVE \"X\",A\n"
    "                saves it, ended by the byte 26\n"
    "  --charset NAME\n"
    "                write UTF-8 text, the characters as the MSX character set NAME\n"
    "                draws them (intl, jp, kr, ru, br, ...; --charset list names\n"
    "                them all); with -o, UTF-8 with CR LF line ends, and no byte 26\n"
    "                after --msx\n"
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
    std::optional<CharacterSet> charset;  // none: the bytes as they are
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

// Standard output with every write checked. The C library buffers it, so a
// full disk or a closed pipe shows at any write or only at the final flush or
// close; the first error is kept, and nothing more is written after it.
class CheckedOutput {
  public:
    explicit CheckedOutput(std::FILE* stream) : stream_(stream) {}

    void Write(std::string_view bytes) {
        if (error_ != 0) return;
        errno = 0;
        if (!WriteAll(stream_, bytes)) Failed();
    }

    // Flushes and closes the stream; false, after a message on err, when
    // anything that was written did not arrive.
    bool Close(std::FILE* err) {
        errno = 0;
        if (std::fflush(stream_) != 0 || std::ferror(stream_)) Failed();
        errno = 0;
        if (std::fclose(stream_) != 0) Failed();
        if (error_ == 0) return true;
        std::fprintf(err, "quillon-list: write error: %s\n", std::strerror(error_));
        return false;
    }

  private:
    void Failed() {
        if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    }

    std::FILE* stream_;
    int error_ = 0;
};

std::string CharacterSetList() {
    std::string text;
    for (const CharacterSetInfo& info : CharacterSets()) {
        std::string line(info.name);
        line.resize(std::max<std::size_t>(line.size() + 1, 14), ' ');
        text += line;
        text += info.description;
        text += '\n';
    }
    return text;
}

// 0 when parsed, -1 when done (help, the list of sets), else the exit status
// to return at once.
int ParseArguments(int argc, char** argv, Options& options, CheckedOutput& out, std::FILE* err) {
    bool outputChosen = false;
    bool outPathGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto needValue = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help") {
            out.Write(Usage);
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
        } else if (arg == "--charset") {
            const char* value = needValue();
            if (value == nullptr || options.charset) return 2;
            if (std::string_view(value) == "list") {
                out.Write(CharacterSetList());
                return -1;
            }
            options.charset = FindCharacterSet(value);
            if (!options.charset) {
                std::fprintf(err, "quillon-list: no character set \"%s\" (see --charset list)\n",
                             value);
                return 2;
            }
        } else if (arg == "--msx") {
            options.decode.rendering = Rendering::Msx;
        } else if (arg == "--xref" || arg == "--stats") {
            if (outputChosen) return 2;
            outputChosen = true;
            options.output = arg == "--xref" ? Output::CrossReference : Output::Counts;
        } else if (arg == "-o") {
            const char* value = needValue();
            // An empty name is a mistake (an unset variable), not a request for stdout.
            if (value == nullptr || *value == '\0' || outPathGiven) return 2;
            outPathGiven = true;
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

// Keyword names are ASCII, but a set may draw one of their characters
// differently: jp draws the integer division sign as a yen sign, kr as a won
// sign.
std::string CrossReference(ProgramState& state, std::optional<CharacterSet> charset) {
    std::string text;
    const std::vector<std::string> items = state.Keywords.FillTokenList();
    for (std::size_t item = 0; item < items.size(); ++item) {
        text += charset ? ListingAsUtf8(items[item], *charset) : items[item];
        text += '\t';
        text += state.Keywords.Entry(state.Keywords.UsedTokenIds[item]).ref;
        text += '\n';
    }
    return text;
}

}  // namespace

int RunLister(int argc, char** argv, std::FILE* stdoutStream, std::FILE* err) {
    CheckedOutput out(stdoutStream);
    Options options;
    const int parsed = ParseArguments(argc, argv, options, out, err);
    if (parsed == -1) return out.Close(err) ? 0 : 1;
    if (parsed != 0) {
        WriteAll(err, Usage);
        out.Close(err);
        return parsed;
    }

    StringListingArea area;
    ProgramState state(area);
    int status = 0;
    for (const std::string& path : options.files) {
        LoadOptions load;
        load.decode = options.decode;
        load.crossReference = options.output == Output::CrossReference;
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
        const std::string shown =
            options.charset ? ListingAsUtf8(loaded.listing, *options.charset) : std::string();
        const std::string_view listing = options.charset ? shown : loaded.listing;
        if (!options.outPath.empty()) {
            std::string error;
            std::string bytes = AsciiListingBytes(listing);
            // SAVE "X",A ends the file with the end-of-file mark of CP/M and
            // MSX-DOS; a UTF-8 file is for other machines, which have no use for it.
            if (options.decode.rendering == Rendering::Msx && !options.charset) bytes += '\x1A';
            if (!WriteFileSafely(options.outPath, bytes, error)) {
                std::fprintf(err, "quillon-list: %s: %s\n", options.outPath.c_str(), error.c_str());
                status = 1;
            }
        }
        switch (options.output) {
            case Output::Listing:
                if (options.outPath.empty()) out.Write(listing);
                break;
            case Output::CrossReference: out.Write(CrossReference(state, options.charset)); break;
            case Output::Counts:
                out.Write("bytes=" + std::to_string(loaded.size) +
                          "\nlines=" + std::to_string(loaded.rowc) + "\n");
                break;
        }
    }
    if (!out.Close(err)) status = 1;
    return status;
}

}  // namespace quillon
