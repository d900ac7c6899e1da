#include "SaveName.h"

#include "shared/AsciiText.h"

namespace quillon {

std::string SaveTargetPath(std::string_view chosen, bool chosenExists) {
    return chosenExists ? std::string(chosen) : UpperCaseFileName(chosen);
}

std::string UpperCaseFileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::string out(path.substr(0, start));
    out.reserve(path.size() + 1);
    for (std::size_t i = start; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        const auto next = i + 1 < path.size() ? static_cast<unsigned char>(path[i + 1]) : 0;
        if (byte >= 'a' && byte <= 'z') {
            out += AsciiUpper(static_cast<char>(byte));
        } else if (byte == 0xC2 && next == 0xB5) {
            out += "\xCE\x9C";  // MICRO SIGN becomes GREEK CAPITAL MU
            ++i;
        } else if (byte == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            out += static_cast<char>(byte);  // a grave to thorn, but not the division sign
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if (byte == 0xC3 && next == 0xBF) {
            out += "\xC5\xB8";  // y diaeresis becomes Y diaeresis (U+0178)
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace quillon
