#include "Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "output/SafeFileWriter.h"
#include "shared/AsciiText.h"
#include "shared/BufferedFile.h"
#include "shared/LineReader.h"
#include "shared/StringToInteger.h"

namespace quillon {

namespace {

struct PrefsLine {
    std::string_view key;  // as written; read in any letter case
    std::int32_t TPrefs::*field;
};

// The six-line file after its header, in its order.
constexpr PrefsLine FixedLines[] = {
    {"Window_X", &TPrefs::X}, {"Window_Y", &TPrefs::Y},    {"Window_W", &TPrefs::W},
    {"Window_H", &TPrefs::H}, {"WordWrap", &TPrefs::Wrap},
};

// The later choices, written after the six only when they differ from the
// default of a fresh TPrefs.
constexpr PrefsLine ExtraLines[] = {
    {"Colours", &TPrefs::Colours},
    {"Zoom", &TPrefs::Zoom},
    {"MsxScale", &TPrefs::MsxScale},
};

// The later choices that are names rather than numbers.
constexpr std::string_view CharsetKey = "Charset";
constexpr std::string_view FontKey = "Font";
// Written only as "msx"; the scanner, the default, has no line.
constexpr std::string_view AsciiScanKey = "AsciiScan";
constexpr std::string_view MsxReadingName = "msx";

struct FontName {
    FontChoice font;
    std::string_view name;
};
constexpr FontName FontNames[] = {{FontChoice::System, "system"}, {FontChoice::Msx, "msx"}};

// The field whose key, upper-cased, is upperKey; nullptr for a key of none.
std::int32_t* FieldOf(TPrefs& prefs, std::string_view upperKey) {
    for (const std::span<const PrefsLine> lines :
         {std::span<const PrefsLine>(FixedLines), std::span<const PrefsLine>(ExtraLines)})
        for (const PrefsLine& line : lines)
            if (AsciiUpper(line.key) == upperKey) return &(prefs.*(line.field));
    return nullptr;
}

// Opens the preferences file only when it is a regular file: a FIFO or a
// device under that name would block the window's start or never end, so it
// counts as a file that cannot be opened. O_NONBLOCK keeps the open itself
// from waiting for a FIFO's other end; the type is checked on what was
// opened, so a swap after a look at the name changes nothing.
int OpenRegular(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void ReadLines(BufferedFile& source, TPrefs& prefs) {
    LineReader reader(source);
    std::string line;
    while (reader.ReadLine(line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;  // "[Program]" among others
        const std::string key = AsciiUpper(std::string_view(line).substr(0, equals));
        const std::string_view value = std::string_view(line).substr(equals + 1);
        if (std::int32_t* field = FieldOf(prefs, key)) {
            *field = StringToInteger(value);
        } else if (key == AsciiUpper(CharsetKey)) {
            prefs.Charset =
                FindCharacterSet(value, NameMatch::AnyLetterCase).value_or(DefaultCharacterSet);
        } else if (key == AsciiUpper(AsciiScanKey)) {
            prefs.MsxReading = AsciiUpper(value) == AsciiUpper(MsxReadingName);
        } else if (key == AsciiUpper(FontKey)) {
            prefs.Font = FontChoice::System;
            for (const FontName& font : FontNames)
                if (AsciiUpper(font.name) == AsciiUpper(value)) prefs.Font = font.font;
        }
    }
}

}  // namespace

void ReadPrefsText(std::string_view text, TPrefs& prefs) {
    BufferedFile source = BufferedFile::OverBytes(text);
    ReadLines(source, prefs);
}

std::string PrefsText(const TPrefs& shape) {
    std::string text = "[Program]\r\n";
    auto write = [&](const PrefsLine& line) {
        text += line.key;
        text += '=';
        text += std::to_string(shape.*(line.field));
        text += "\r\n";
    };
    for (const PrefsLine& line : FixedLines) write(line);
    const TPrefs defaults;
    for (const PrefsLine& line : ExtraLines)
        if (shape.*(line.field) != defaults.*(line.field)) write(line);
    auto writeName = [&](std::string_view key, std::string_view name) {
        text += key;
        text += '=';
        text += name;
        text += "\r\n";
    };
    if (shape.Charset != defaults.Charset) writeName(CharsetKey, Describe(shape.Charset).name);
    if (shape.Font != defaults.Font)
        for (const FontName& font : FontNames)
            if (font.font == shape.Font) writeName(FontKey, font.name);
    if (shape.MsxReading) writeName(AsciiScanKey, MsxReadingName);
    return text;
}

TPrefs FirstRunPrefs(TPrefs prefs, std::int32_t desktopWidth, std::int32_t desktopHeight) {
    // C++ division truncates toward zero, as the placement rule wants for
    // desktops narrower or lower than 500 pixels.
    prefs.X = (desktopWidth - 500) / 2;
    prefs.Y = (desktopHeight - 500) / 2;
    prefs.W = 530;
    prefs.H = 340;
    return prefs;
}

bool LoadPrefsFile(const std::string& path, TPrefs& prefs) {
    const int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) return false;
    std::string text;
    char block[4096];
    while (text.size() < MaxPrefsBytes) {
        const ssize_t got = ::read(fd, block, std::min(sizeof block, MaxPrefsBytes - text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // a read error keeps what was read before it
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    ReadPrefsText(text, prefs);
    return true;
}

void SavePrefsFile(const std::string& path, const TPrefs& shape) {
    // Written beside the old file and renamed over it only when complete, as
    // quillon-list -o writes: a full disk or `ulimit -f` leaves the old
    // choices in place rather than an empty file. A link (a dotfile
    // manager's) is followed and stays a link; a FIFO or a device under the
    // name is left alone. A failure is not told: the window's shape is not
    // worth a message at quitting.
    SafeFileWriter writer;
    writer.RefuseInPlace();
    if (writer.Open(path) && writer.Write(PrefsText(shape))) writer.Commit();
}

}  // namespace quillon
