#include "ListerCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramMapText.h"
#include "TokenizeCommand.h"
#include "charset/CharacterSet.h"
#include "charset/ListingConversion.h"
#include "images/Images.h"
#include "input/InputResolver.h"
#include "load/ProgramLoader.h"
#include "output/AsciiListingWriter.h"
#include "output/ExtractDirectory.h"
#include "output/SafeFileWriter.h"

namespace quillon {

namespace {

constexpr std::string_view Usage =
    "usage: quillon-list [--as bas|asc] [--msx] [--charset NAME]\n"
    "                    [--xref | --stats | --jumps | --variables | --check]\n"
    "                    [-o OUT] FILE|IMAGE::NAME...\n"
    "       quillon-list --ls IMAGE...\n"
    "       quillon-list [--as bas|asc] [--msx] [--charset NAME] --extract DIR IMAGE...\n"
    "       quillon-list --charset list\n"
    "       quillon-list --tokenize [--base ADDR] [-o OUT] FILE|IMAGE::NAME\n"
    "\n"
    "Prints the listing of MSX-BASIC programs, tokenized (.BAS) or ASCII (.ASC),\n"
    "as files or as members of disk (.DSK), cassette (.CAS), .zip or .gz images.\n"
    "\n"
    "  IMAGE::NAME   the member NAME of the image IMAGE, in any letter case:\n"
    "                GAMES.DSK::GAME.BAS, GAMES.DSK::SUB/GAME.BAS, TAPE.CAS::HELLO,\n"
    "                SET.zip::DISK1.DSK::GAME.BAS\n"
    "  --ls          print the members of each IMAGE, one a line: NAME, a TAB, its\n"
    "                kind (tokenized, ascii, binary, other, damaged, disk, cassette,\n"
    "                archive), a TAB, its size in bytes\n"
    "  --extract DIR write every BASIC member of each IMAGE into DIR as an ASCII\n"
    "                listing, as -o writes it, named after the member with .ASC;\n"
    "                a name already in DIR is never written over (NAME~2.ASC is\n"
    "                taken instead); prints IMAGE::NAME, a TAB and the file\n"
    "  --as bas|asc  read every FILE as a tokenized program or as an ASCII listing\n"
    "                (default: by content: tokenized when the first byte is 0xFF,\n"
    "                a listing when the first line that is not empty starts with\n"
    "                a digit, otherwise by the name: .BAS tokenized, else a listing)\n"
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
    "  --jumps       print the jumps: one line number a line, a TAB, the lines that\n"
    "                jump to it (GOTO, GOSUB, THEN, ELSE, the lists of ON, RESTORE,\n"
    "                RESUME, RUN, RETURN, and the ranges of LIST, LLIST, DELETE and\n"
    "                RENUM), then a TAB and \"missing\" where no such line exists\n"
    "  --variables   print the variables: one a line, by the name MSX-BASIC gives\n"
    "                it (its first two characters, its type, () for an array: SC$,\n"
    "                A%()), a TAB, the names it is written as, a TAB, its lines\n"
    "  --check       print what looks wrong, one finding a line, FILE:LINE: TEXT:\n"
    "                jumps to lines that do not exist, names that MSX-BASIC reads\n"
    "                as one variable; exit status 1 when there is a finding\n"
    "  -o OUT        write the listing to OUT as an ASCII file with CR LF line ends\n"
    "                (only with one FILE)\n"
    "  --tokenize    read FILE as an ASCII listing and write the tokenized program\n"
    "                MSX-BASIC would hold after loading it, to OUT or to standard\n"
    "                output (never to a terminal); nothing is written when a line is\n"
    "                wrong, and the message names it\n"
    "  --base ADDR   with --tokenize, the address of the program's first line, for\n"
    "                a memory layout other than MSX-BASIC's usual one (default\n"
    "                0x8001; also &H8001)\n"
    "  --help        print this text\n";

enum class Kind { ByContent, Tokenized, Ascii };
enum class Output { Listing, CrossReference, Counts, Jumps, Variables, Check };

struct Options {
    bool listMembers = false;  // --ls
    std::string extractDir;    // --extract
    Kind kind = Kind::ByContent;
    Output output = Output::Listing;
    DecodeOptions decode;
    std::optional<CharacterSet> charset;  // none: the bytes as they are
    std::string outPath;
    std::vector<std::string> files;
    bool tokenize = false;  // --tokenize
    std::optional<std::uint32_t> base;
};

bool WriteAll(std::FILE* stream, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// A message on stderr, one line. Its names come from the command line, the
// file system and images, any of which can hold a terminal's escape codes or
// a line break: all of it is shown in the printable form of member names.
void Tell(std::FILE* err, std::string_view text) {
    WriteAll(err, "quillon-list: " + PrintableName(text) + "\n");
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
                Tell(err, std::string("no character set \"")
                              .append(value)
                              .append("\" (see --charset list)"));
                return 2;
            }
        } else if (arg == "--msx") {
            options.decode.rendering = Rendering::Msx;
        } else if (arg == "--ls") {
            options.listMembers = true;
        } else if (arg == "--extract") {
            const char* value = needValue();
            if (value == nullptr || *value == '\0' || !options.extractDir.empty()) return 2;
            options.extractDir = value;
        } else if (arg == "--xref" || arg == "--stats" || arg == "--jumps" ||
                   arg == "--variables" || arg == "--check") {
            if (outputChosen) return 2;
            outputChosen = true;
            options.output = arg == "--xref"        ? Output::CrossReference
                             : arg == "--stats"     ? Output::Counts
                             : arg == "--jumps"     ? Output::Jumps
                             : arg == "--variables" ? Output::Variables
                                                    : Output::Check;
        } else if (arg == "-o") {
            const char* value = needValue();
            // An empty name is a mistake (an unset variable), not a request for stdout.
            if (value == nullptr || *value == '\0' || outPathGiven) return 2;
            outPathGiven = true;
            options.outPath = value;
        } else if (arg == "--tokenize") {
            options.tokenize = true;
        } else if (arg == "--base") {
            const char* value = needValue();
            std::uint32_t address = 0;
            if (value == nullptr || options.base) return 2;
            if (!ParseBaseAddress(value, address)) {
                Tell(err, std::string("--base ").append(value).append(
                              ": not an address from 0 to 0xFFFF (0xD001, &HD001)"));
                return 2;
            }
            options.base = address;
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
    // --tokenize makes one program of one listing, and --base belongs to it alone.
    if (options.base && !options.tokenize) return 2;
    if (options.tokenize &&
        (options.files.size() != 1 || options.listMembers || !options.extractDir.empty() ||
         outputChosen || options.kind != Kind::ByContent || options.charset ||
         options.decode.rendering != Rendering::Viewer))
        return 2;
    // --ls prints members, not listings.
    if (options.listMembers && (outputChosen || outPathGiven)) return 2;
    // --extract writes listings of its own.
    if (!options.extractDir.empty() && (options.listMembers || outputChosen || outPathGiven))
        return 2;
    return 0;
}

std::string_view ImageWord(MemberKind kind) {
    switch (kind) {
        case MemberKind::Disk: return "a disk image";
        case MemberKind::Cassette: return "a cassette image";
        default: return "a compressed image";
    }
}

MemberKind KindOfFormat(ImageFormat format) {
    switch (format) {
        case ImageFormat::Disk: return MemberKind::Disk;
        case ImageFormat::Cassette: return MemberKind::Cassette;
        default: return MemberKind::Archive;
    }
}

void TellImage(std::FILE* err, const std::string& arg, MemberKind kind) {
    Tell(err, arg + " is " + std::string(ImageWord(kind)) + ": list its members with --ls " + arg +
                  ", or give one as " + arg + "::NAME");
}

void TellNotices(std::FILE* err, const std::string& arg, const std::vector<std::string>& notices) {
    for (const std::string& notice : notices) Tell(err, arg + ": " + notice);
}

// The members of the image an argument names: a file, or an image inside one.
ImageListing ListArgument(const std::string& arg, std::FILE* err, const MemberVisitor* visit) {
    const ResolvedInput input = ResolveInput(arg);
    TellNotices(err, input.name.path, input.notices);
    return ListInputImage(input, visit);
}

// --ls: the members of each image. With several images each name is given
// whole, IMAGE::NAME, as grep names the file of each match.
int ListMembers(const Options& options, CheckedOutput& out, std::FILE* err) {
    int status = 0;
    for (const std::string& arg : options.files) {
        const ImageListing listing = ListArgument(arg, err, nullptr);
        if (!listing.error.empty()) {
            Tell(err, arg + ": " + listing.error);
            status = 1;
            continue;
        }
        TellNotices(err, arg, listing.notices);
        if (listing.incomplete) status = 1;
        const std::string prefix = options.files.size() > 1 ? arg + "::" : "";
        for (const ImageMember& m : listing.members) {
            out.Write(prefix + m.name + "\t" + std::string(MemberKindName(m.kind)) + "\t" +
                      std::to_string(m.size) + "\n");
            // Images inside with a problem are told among the notices.
            if (m.kind == MemberKind::Damaged) {
                Tell(err, JoinMemberName(arg, m.name) + ": " + m.problem);
                status = 1;
            }
        }
    }
    return status;
}

// The file -o and --extract write: the viewer's Save format.
std::string SavedBytes(std::string_view listing, const Options& options) {
    std::string bytes = AsciiListingBytes(listing);
    // SAVE "X",A ends the file with the end-of-file mark of CP/M and
    // MSX-DOS; a UTF-8 file is for other machines, which have no use for it.
    if (options.decode.rendering == Rendering::Msx && !options.charset) bytes += '\x1A';
    return bytes;
}

// The listing of a load as it is shown: the bytes, or UTF-8 in a character set.
std::string ShownListing(std::string_view listing, const Options& options) {
    return options.charset ? ListingAsUtf8(listing, *options.charset) : std::string(listing);
}

ProgramKind KindToLoad(const Options& options, std::string_view bytes) {
    const bool startsTokenized = !bytes.empty() && bytes[0] == '\xFF';
    const bool tokenized =
        options.kind == Kind::Tokenized || (options.kind == Kind::ByContent && startsTokenized);
    return tokenized ? ProgramKind::Tokenized : ProgramKind::Ascii;
}

// --extract: every BASIC member of each image, loaded as the member would
// be listed, written into the folder.
int ExtractMembers(const Options& options, CheckedOutput& out, std::FILE* err) {
    ExtractDirectory dir;
    if (!dir.Open(options.extractDir)) {
        Tell(err, dir.Error());
        return 1;
    }
    StringListingArea area;
    ProgramState state(area);
    int status = 0;
    for (const std::string& arg : options.files) {
        const MemberVisitor extract = [&](const ImageMember& member, const MemberBytes& got) {
            if (!IsBasicKind(member.kind) || !got.error.empty()) return;
            const std::string name = JoinMemberName(arg, member.name);
            LoadOptions load;
            load.decode = options.decode;
            load.kind = KindToLoad(options, got.bytes);
            const LoadResult loaded = LoadProgram(state, ByteSource::Memory(got.bytes), load);
            if (!loaded.Loaded()) {
                Tell(err, name + ": " + FailureText(loaded));
                status = 1;
                return;
            }
            const ExtractDirectory::Written written =
                dir.Write(MemberLeafName(member.name),
                          SavedBytes(ShownListing(loaded.listing, options), options));
            if (!written.error.empty()) {
                Tell(err, written.error);
                status = 1;
                return;
            }
            if (written.wanted != written.path)
                Tell(err, written.wanted + " is taken: " + name + " written as " + written.path);
            out.Write(name + "\t" + written.path + "\n");
        };
        const ImageListing listing = ListArgument(arg, err, &extract);
        if (!listing.error.empty()) {
            Tell(err, arg + ": " + listing.error);
            status = 1;
            continue;
        }
        TellNotices(err, arg, listing.notices);
        // An image inside that is over a limit or damaged was not extracted.
        if (listing.incomplete) status = 1;
        for (const ImageMember& m : listing.members) {
            if (m.kind != MemberKind::Damaged) continue;
            Tell(err, JoinMemberName(arg, m.name) + ": " + m.problem);
            status = 1;
        }
    }
    return status;
}

// The argument whose file (or, for IMAGE::NAME, whose image) is the regular
// file out names, links followed; "" when none is. Writing the listing there
// would destroy what is being read, as `cp X X` would.
std::string InputThatIs(const std::string& out, const std::vector<std::string>& files) {
    struct stat target {};
    if (::stat(out.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return "";
    for (const std::string& arg : files) {
        struct stat input {};
        if (::stat(NameInput(arg).path.c_str(), &input) == 0 && input.st_dev == target.st_dev &&
            input.st_ino == target.st_ino)
            return arg;
    }
    return "";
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

    if (options.listMembers || !options.extractDir.empty()) {
        const int done = options.listMembers ? ListMembers(options, out, err)
                                             : ExtractMembers(options, out, err);
        return out.Close(err) ? done : 1;
    }
    // An image is no program: say how to reach its members, before any output.
    for (const std::string& path : options.files) {
        if (NameInput(path).IsMember()) continue;
        const ImageFormat format = ImageFileFormat(path);
        if (format == ImageFormat::None) continue;
        TellImage(err, path, KindOfFormat(format));
        out.Close(err);
        return 2;
    }

    if (!options.outPath.empty())
        if (const std::string input = InputThatIs(options.outPath, options.files); !input.empty()) {
            Tell(err,
                 options.outPath + ": the output file is the input " + input + ": nothing written");
            out.Close(err);
            return 1;
        }

    if (options.tokenize) {
        TokenizeRequest request{options.files.front(), options.outPath,
                                options.base.value_or(TokenizeRequest{}.base)};
        const TokenizeOutcome done = RunTokenize(request, ::isatty(fileno(stdoutStream)) == 1, err);
        out.Write(done.toStdout);
        return out.Close(err) ? done.status : 1;
    }

    StringListingArea area;
    ProgramState state(area);
    int status = 0;
    for (const std::string& path : options.files) {
        LoadOptions load;
        load.decode = options.decode;
        load.crossReference = options.output == Output::CrossReference;
        // A member is loaded from its bytes, as the same file copied out would be.
        const ResolvedInput input = ResolveInput(path);
        if (input.name.IsMember()) {
            TellNotices(err, input.name.path, input.notices);
            if (input.incomplete) status = std::max(status, 1);
            if (!input.error.empty()) {
                Tell(err, path + ": " + input.error);
                status = std::max(status, 1);
                continue;
            }
            if (IsImageKind(input.kind)) {
                TellImage(err, path, input.kind);
                status = 2;
                continue;
            }
            // Refused as its row in the chooser is, unless --as asks for a reading.
            if (const std::string_view why = NotAProgramReason(input.kind);
                !why.empty() && options.kind == Kind::ByContent) {
                Tell(err, path + ": " + std::string(why));
                status = std::max(status, 1);
                continue;
            }
        }
        const ByteSource source = input.Source();
        switch (options.kind) {
            case Kind::ByContent: load.kind = KindOfProgram(source, input.name.KindName()); break;
            case Kind::Tokenized: load.kind = ProgramKind::Tokenized; break;
            case Kind::Ascii: load.kind = ProgramKind::Ascii; break;
        }
        const LoadResult loaded = LoadProgram(state, source, load);
        if (!loaded.Loaded()) {
            Tell(err, path + ": " + FailureText(loaded));
            status = std::max(status, 1);
            continue;
        }
        // Listed as far as it goes; the status stays that of a load that worked.
        if (const std::string warning = EndsEarlyWarning(loaded); !warning.empty())
            Tell(err, path + ": " + warning);
        const std::string shown =
            options.charset ? ListingAsUtf8(loaded.listing, *options.charset) : std::string();
        const std::string_view listing = options.charset ? shown : loaded.listing;
        if (!options.outPath.empty()) {
            std::string error;
            if (!WriteFileSafely(options.outPath, SavedBytes(listing, options), error)) {
                Tell(err, options.outPath + ": " + error);
                status = std::max(status, 1);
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
            case Output::Jumps:
            case Output::Variables:
            case Output::Check: {
                const ProgramMap map = load.kind == ProgramKind::Tokenized
                                           ? MapTokenizedProgram(source)
                                           : MapAsciiListing(loaded.listing);
                if (options.output == Output::Jumps) {
                    out.Write(JumpsText(map));
                } else if (options.output == Output::Variables) {
                    out.Write(VariablesText(map));
                } else if (const std::string found = FindingsText(map, path); !found.empty()) {
                    out.Write(found);
                    status = std::max(status, 1);
                }
                break;
            }
        }
    }
    if (!out.Close(err)) status = std::max(status, 1);
    return status;
}

}  // namespace quillon
