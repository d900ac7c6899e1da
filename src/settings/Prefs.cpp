#include "Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "../shared/AsciiText.h"
#include "../shared/BufferedFile.h"
#include "../shared/LineReader.h"
#include "../shared/StringToInteger.h"

namespace quillon {

namespace {

std::int32_t* FieldOf(TPrefs& prefs, std::string_view key) {
    if (key == "WINDOW_X") return &prefs.X;
    if (key == "WINDOW_Y") return &prefs.Y;
    if (key == "WINDOW_W") return &prefs.W;
    if (key == "WINDOW_H") return &prefs.H;
    if (key == "WORDWRAP") return &prefs.Wrap;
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
        std::int32_t* field = FieldOf(prefs, AsciiUpper(std::string_view(line).substr(0, equals)));
        if (field != nullptr) *field = StringToInteger(std::string_view(line).substr(equals + 1));
    }
}

}  // namespace

void ReadPrefsText(std::string_view text, TPrefs& prefs) {
    BufferedFile source = BufferedFile::OverBytes(text);
    ReadLines(source, prefs);
}

std::string PrefsText(const TPrefs& shape) {
    const std::pair<const char*, std::int32_t> lines[] = {
        {"Window_X=", shape.X}, {"Window_Y=", shape.Y},    {"Window_W=", shape.W},
        {"Window_H=", shape.H}, {"WordWrap=", shape.Wrap},
    };
    std::string text = "[Program]\r\n";
    for (const auto& [key, value] : lines) text += key + std::to_string(value) + "\r\n";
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
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // a read error keeps what was read before it
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    ReadPrefsText(text, prefs);
    return true;
}

void SavePrefsFile(const std::string& path, const TPrefs& shape) {
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT);
    if (fd < 0) return;
    // Truncated only now that it is known to be a regular file.
    if (::ftruncate(fd, 0) == 0) {
        const std::string text = PrefsText(shape);
        std::string_view rest = text;
        while (!rest.empty()) {
            const ssize_t written = ::write(fd, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    ::close(fd);
}

}  // namespace quillon
