#include "Prefs.h"

#include <cstdio>
#include <utility>

#include "../shared/BufferedFile.h"
#include "../shared/LineReader.h"
#include "../shared/StringToInteger.h"

namespace quillon {

namespace {

std::string UpperCaseKey(std::string_view key) {
    std::string upper(key);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::int32_t* FieldOf(TPrefs& prefs, std::string_view key) {
    if (key == "WINDOW_X") return &prefs.X;
    if (key == "WINDOW_Y") return &prefs.Y;
    if (key == "WINDOW_W") return &prefs.W;
    if (key == "WINDOW_H") return &prefs.H;
    if (key == "WORDWRAP") return &prefs.Wrap;
    return nullptr;
}

void ReadLines(BufferedFile& source, TPrefs& prefs) {
    LineReader reader(source);
    std::string line;
    while (reader.ReadLine(line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;  // "[Program]" among others
        std::int32_t* field =
            FieldOf(prefs, UpperCaseKey(std::string_view(line).substr(0, equals)));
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
    BufferedFile source(path);
    if (!source.IsOpen()) return false;
    ReadLines(source, prefs);
    return true;
}

void SavePrefsFile(const std::string& path, const TPrefs& shape) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    const std::string text = PrefsText(shape);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

}  // namespace quillon
