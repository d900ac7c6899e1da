#include "ListerOptions.h"

#include <array>
#include <cstddef>

#include "ListerModes.h"

namespace quillon {

namespace {

// The options that modes take or refuse, in the order Takes gives them.
constexpr std::array<Takes, 7> ModeOptions = {TakesKind,    TakesMsx,  TakesCharset, TakesOutputs,
                                              TakesOutFile, TakesBase, TakesDisk};

int DigitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// An address as --base takes it: 0xD001, &HD001 (either case) or decimal,
// from 0 to 0xFFFF.
std::optional<std::uint32_t> BaseAddress(std::string_view text) {
    unsigned base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" ||
                            text.substr(0, 2) == "&H" || text.substr(0, 2) == "&h")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + static_cast<std::uint32_t>(digit);
        if (value > 0xFFFF) return std::nullopt;
    }
    return value;
}

// The option as a message names it: its flag with its value, an empty value
// as '' so that it shows.
std::string Named(std::string_view flag, const std::string& value) {
    return std::string(flag).append(" ").append(value.empty() ? "''" : value);
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {
        options().mode = &ListerModes().front();
        options().output = &ListingOutputs().front();
    }

    ParsedArguments Parse() {
        for (i_ = 0; i_ < args_.size() && parsed_.outcome == ParsedArguments::Outcome::Run; ++i_)
            Take(args_[i_]);
        if (parsed_.outcome == ParsedArguments::Outcome::Run) Check();
        return std::move(parsed_);
    }

  private:
    ListerOptions& options() { return parsed_.options; }

    void Wrong(std::string why) {
        parsed_.outcome = ParsedArguments::Outcome::Wrong;
        parsed_.error = std::move(why);
    }

    // The value after the option arg, or nullptr (and the error) when there is none.
    const std::string* Value(std::string_view arg, std::string_view what) {
        if (i_ + 1 < args_.size()) return &args_[++i_];
        Wrong(std::string(arg).append(": ").append(what).append(" is missing"));
        return nullptr;
    }

    // The option given once: false, with the error, when it was given before:
    // the same flag is given twice; another of the listing's outputs is not
    // with the first (--stats is not with --xref).
    bool Once(Takes option, std::string_view flag, const std::string& named) {
        std::string& before = given_[Index(option)];
        if (!before.empty()) {
            Wrong(named + (before.rfind(flag, 0) == 0 ? ": given twice" : ": not with " + before));
            return false;
        }
        before = named;
        return true;
    }

    static std::size_t Index(Takes option) {
        for (std::size_t k = 0; k < ModeOptions.size(); ++k)
            if (ModeOptions[k] == option) return k;
        return 0;
    }

    void Take(const std::string& arg) {
        if (arg == "--help" || arg == "-h") {
            parsed_.outcome = ParsedArguments::Outcome::Help;
        } else if (arg == "--version") {
            parsed_.outcome = ParsedArguments::Outcome::Version;
        } else if (arg == "--") {
            options().files.insert(options().files.end(),
                                   args_.begin() + static_cast<std::ptrdiff_t>(i_) + 1,
                                   args_.end());
            i_ = args_.size();
        } else if (arg == "--as") {
            TakeKind(arg);
        } else if (arg == "--charset") {
            TakeCharset(arg);
        } else if (arg == "--msx") {
            options().decode.rendering = Rendering::Msx;
            given_[Index(TakesMsx)] = arg;
        } else if (arg == "-o") {
            const std::string* value = Value(arg, "OUT");
            // An empty name is a mistake (an unset variable), not a request for stdout.
            if (value == nullptr) return;
            if (value->empty()) return Wrong(Named(arg, *value) + ": an empty name names nothing");
            if (Once(TakesOutFile, arg, Named(arg, *value))) options().outPath = *value;
        } else if (arg == "--disk") {
            TakeDisk(arg);
        } else if (arg == "--base") {
            const std::string* value = Value(arg, "ADDR");
            if (value == nullptr || !Once(TakesBase, arg, Named(arg, *value))) return;
            options().base = BaseAddress(*value);
            if (!options().base)
                Wrong(Named(arg, *value) + ": not an address from 0 to 0xFFFF (0xD001, &HD001)");
        } else if (!TakeMode(arg) && !TakeOutput(arg)) {
            if (arg.size() > 1 && arg.front() == '-') return Wrong(arg + ": no such option");
            options().files.push_back(arg);
        }
    }

    void TakeKind(const std::string& arg) {
        const std::string* value = Value(arg, "bas or asc");
        if (value == nullptr) return;
        if (*value == "bas")
            options().kind = ProgramKind::Tokenized;
        else if (*value == "asc")
            options().kind = ProgramKind::Ascii;
        else
            return Wrong(Named(arg, *value) + ": neither bas nor asc");
        given_[Index(TakesKind)] = Named(arg, *value);
    }

    void TakeDisk(const std::string& arg) {
        const std::string* value = Value(arg, "720 or 360");
        if (value == nullptr || !Once(TakesDisk, arg, Named(arg, *value))) return;
        if (*value == "720")
            options().newDisk = imagewrite::BlankDiskSize::Kb720;
        else if (*value == "360")
            options().newDisk = imagewrite::BlankDiskSize::Kb360;
        else
            Wrong(Named(arg, *value) + ": neither 720 nor 360");
    }

    void TakeCharset(const std::string& arg) {
        const std::string* value = Value(arg, "NAME");
        if (value == nullptr || !Once(TakesCharset, arg, Named(arg, *value))) return;
        if (*value == "list") {
            parsed_.outcome = ParsedArguments::Outcome::ListCharsets;
            return;
        }
        options().charset = FindCharacterSet(*value);
        if (!options().charset) Wrong("no character set \"" + *value + "\" (see --charset list)");
    }

    bool TakeMode(const std::string& arg) {
        const ListerMode* mode = nullptr;
        for (const ListerMode& m : ListerModes())
            if (!m.flag.empty() && m.flag == arg) mode = &m;
        if (mode == nullptr) return false;
        std::string named = arg;
        if (mode->valueName.starts_with('[')) {
            // --renum 100,10 FILE and --renum FILE: the value is there when
            // the next argument is made of its characters.
            if (i_ + 1 < args_.size() && !args_[i_ + 1].empty() &&
                args_[i_ + 1].find_first_not_of("0123456789,") == std::string::npos) {
                options().modeValue = args_[++i_];
                named = Named(arg, options().modeValue);
            }
        } else if (!mode->valueName.empty()) {
            const std::string* value = Value(arg, mode->valueName);
            if (value == nullptr) return true;
            named = Named(arg, *value);
            if (value->empty()) {
                Wrong(named + ": an empty name names nothing");
                return true;
            }
            options().modeValue = *value;
        }
        // A mode that takes no value may be named again; no two modes at once.
        if (!modeGiven_.empty() && (mode != options().mode || !mode->valueName.empty())) {
            Wrong(named + (mode == options().mode ? ": given twice" : ": not with " + modeGiven_));
            return true;
        }
        options().mode = mode;
        modeGiven_ = named;
        return true;
    }

    bool TakeOutput(const std::string& arg) {
        for (const ListingOutput& output : ListingOutputs()) {
            if (output.flag.empty() || output.flag != arg) continue;
            if (!Once(TakesOutputs, arg, arg)) return true;
            options().output = &output;
            return true;
        }
        return false;
    }

    // What no single argument shows: the files, and the options the mode takes.
    void Check() {
        const ListerMode& mode = *options().mode;
        const std::size_t files = options().files.size();
        if (files == 0) return Wrong("no FILE given");
        for (const Takes option : ModeOptions) {
            const std::string& named = given_[Index(option)];
            if (named.empty() || (mode.takes & option) != 0) continue;
            if (!modeGiven_.empty()) return Wrong(named + ": not with " + modeGiven_);
            // Taken by a mode only.
            std::string modes;
            for (const ListerMode& m : ListerModes())
                if ((m.takes & option) != 0)
                    modes.append(modes.empty() ? "" : " or ").append(m.flag);
            return Wrong(named + ": only with " + modes);
        }
        const std::string count = std::to_string(files);
        if ((mode.takes & OneFileOnly) != 0 && files != 1)
            return Wrong(modeGiven_ + ": takes one FILE, not " + count);
        const std::string& out = given_[Index(TakesOutFile)];
        if (!out.empty() && files != 1) return Wrong(out + ": only with one FILE, not " + count);
    }

    const std::vector<std::string>& args_;
    std::size_t i_ = 0;
    ParsedArguments parsed_;
    std::array<std::string, ModeOptions.size()> given_;  // each option as it was given
    std::string modeGiven_;                              // the mode's flag (and value) as given
};

}  // namespace

ParsedArguments ParseListerArguments(const std::vector<std::string>& args) {
    return Parser(args).Parse();
}

}  // namespace quillon
