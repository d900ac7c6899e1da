// Reads arbitrary bytes as a preferences file. What the reader stores is
// compared with a plain reading of the key=value lines, and the file written
// for the result must read back as the same values: the six lines always,
// a later choice's line only when it differs from its default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "settings/Prefs.h"
#include "shared/StringToInteger.h"
#include "support/TextLines.h"

namespace {

using namespace quillon;

// Values no reading of a short file could give by chance, to see which
// fields the file left alone; the set is one a file could name, but not the
// default that an unknown name gives.
const TPrefs Untouched{-123456789,      987654321, -7,   31337,
                       424242,          -99,       7777, CharacterSets().back().set,
                       FontChoice::Msx, -4321,     true};

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TPrefs read = Untouched;
    ReadPrefsText(text, read);

    TPrefs expected = Untouched;
    for (const std::string& line : test::CutTextLines(text)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Upper(line.substr(0, equals));
        if (key == "CHARSET") {
            expected.Charset = DefaultCharacterSet;
            for (const CharacterSetInfo& info : CharacterSets())
                if (Upper(std::string(info.name)) == Upper(line.substr(equals + 1)))
                    expected.Charset = info.set;
            continue;
        }
        if (key == "ASCIISCAN") {
            expected.MsxReading = Upper(line.substr(equals + 1)) == "MSX";
            continue;
        }
        if (key == "FONT") {
            const std::string name = Upper(line.substr(equals + 1));
            expected.Font = name == "MSX" ? FontChoice::Msx : FontChoice::System;
            continue;
        }
        const std::int32_t value = StringToInteger(std::string_view(line).substr(equals + 1));
        if (key == "WINDOW_X") expected.X = value;
        if (key == "WINDOW_Y") expected.Y = value;
        if (key == "WINDOW_W") expected.W = value;
        if (key == "WINDOW_H") expected.H = value;
        if (key == "WORDWRAP") expected.Wrap = value;
        if (key == "COLOURS") expected.Colours = value;
        if (key == "ZOOM") expected.Zoom = value;
        if (key == "MSXSCALE") expected.MsxScale = value;
    }
    FUZZ_CHECK(read == expected, "each field holds the value of its key's last line");

    const std::string written = PrefsText(read);
    const std::string expectedText = "[Program]\r\nWindow_X=" + std::to_string(read.X) +
                                     "\r\nWindow_Y=" + std::to_string(read.Y) +
                                     "\r\nWindow_W=" + std::to_string(read.W) +
                                     "\r\nWindow_H=" + std::to_string(read.H) +
                                     "\r\nWordWrap=" + std::to_string(read.Wrap) + "\r\n";
    const TPrefs defaults;
    std::string extraText;
    if (read.Colours != defaults.Colours)
        extraText += "Colours=" + std::to_string(read.Colours) + "\r\n";
    if (read.Zoom != defaults.Zoom) extraText += "Zoom=" + std::to_string(read.Zoom) + "\r\n";
    if (read.MsxScale != defaults.MsxScale)
        extraText += "MsxScale=" + std::to_string(read.MsxScale) + "\r\n";
    if (read.Charset != defaults.Charset)
        extraText += std::string("Charset=").append(Describe(read.Charset).name).append("\r\n");
    if (read.Font != defaults.Font) extraText += "Font=msx\r\n";
    if (read.MsxReading) extraText += "AsciiScan=msx\r\n";
    FUZZ_CHECK(written == expectedText + extraText,
               "the file holds the header, five CR LF lines and the choices off their defaults");
    TPrefs back;
    ReadPrefsText(written, back);
    FUZZ_CHECK(back == read, "a written file reads back as the same values");
    return 0;
}
