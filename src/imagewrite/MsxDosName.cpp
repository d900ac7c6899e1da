#include "MsxDosName.h"

#include <array>

#include "shared/AsciiText.h"

namespace quillon::imagewrite {

namespace {

// MSX-DOS takes the file system of MS-DOS and its rules for names: a control
// character, a blank or one of these ends a name where it is typed, so no
// command could name a file that held one (the terminators of MS-DOS's name
// parser, with the wildcards).
constexpr std::string_view Terminators = ".\"/\\[]:|<>+=;,*?";

// The devices that MSX-DOS reaches by name, whatever the extension, as
// MS-DOS does its own: a file called so could never be opened.
constexpr std::array<std::string_view, 5> DeviceNames = {"AUX", "CON", "LST", "NUL", "PRN"};

std::string CharacterProblem(std::string_view part) {
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "it holds a control character";
        if (byte == ' ') return "it holds a blank";
        if (byte >= 0x80) return "it holds a character outside ASCII";
        if (Terminators.find(c) != std::string_view::npos)
            return std::string("it holds '") + c + "', which MSX-DOS does not take in a name";
    }
    return "";
}

}  // namespace

MsxDosName ToMsxDosName(std::string_view name) {
    MsxDosName out;
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (base.empty())
        out.error = "the name " + quoted + " has nothing before its extension";
    else if (base.size() > 8)
        out.error = "the name " + quoted + " is longer than MSX-DOS's 8 characters before the dot";
    else if (extension.size() > 3)
        out.error = "the name " + quoted + " has an extension longer than MSX-DOS's 3 characters";
    else if (std::string why = CharacterProblem(base); !why.empty())
        out.error = "the name " + quoted + " is not one MSX-DOS can hold: " + why;
    else if (std::string why2 = CharacterProblem(extension); !why2.empty())
        out.error = "the name " + quoted + " is not one MSX-DOS can hold: " + why2;
    if (!out.error.empty()) return out;
    const std::string upperBase = AsciiUpper(base);
    for (const std::string_view device : DeviceNames)
        if (upperBase == device) {
            out.error = "the name " + quoted + " is MSX-DOS's device " + upperBase +
                        ", which no file can be opened as";
            return out;
        }
    out.entry = (upperBase + std::string(8, ' ')).substr(0, 8) +
                (AsciiUpper(extension) + "   ").substr(0, 3);
    return out;
}

std::string ProposedMemberName(std::string_view leaf, std::string_view extension, bool cassette) {
    std::string base = AsciiUpper(leaf.substr(0, leaf.rfind('.')));
    for (char& c : base)
        if (!CharacterProblem(std::string_view(&c, 1)).empty()) c = '_';
    base = base.substr(0, cassette ? 6 : 8);
    if (base.empty()) base = cassette ? "PROG" : "PROGRAM";
    return cassette ? base : base + std::string(extension);
}

std::string ShownDosName(std::string_view entry) {
    std::string base(entry.substr(0, 8)), extension(entry.substr(8, 3));
    base.erase(base.find_last_not_of(' ') + 1);
    extension.erase(extension.find_last_not_of(' ') + 1);
    return extension.empty() ? base : base + "." + extension;
}

}  // namespace quillon::imagewrite
