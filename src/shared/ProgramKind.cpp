#include "ProgramKind.h"

#include <algorithm>

#include "AsciiText.h"

namespace quillon {

ContentKind ContentKindOf(std::string_view start) {
    start = start.substr(0, KindLookAhead);
    if (start.empty()) return ContentKind::Unknown;
    if (StartsAsTokenized(start)) return ContentKind::Tokenized;
    if (static_cast<unsigned char>(start[0]) == BinaryFileMark) return ContentKind::Binary;
    const std::size_t first = start.find_first_not_of(" \r\n");
    if (first != std::string_view::npos && start[first] >= '0' && start[first] <= '9')
        return ContentKind::Ascii;
    return ContentKind::Unknown;
}

bool IsTokenizedName(std::string_view path) {
    const std::string_view tail = path.size() < 4 ? path : path.substr(path.size() - 4);
    return AsciiUpper(tail) == ".BAS";
}

ProgramKind KindToRead(ContentKind content, std::string_view name) {
    switch (content) {
        case ContentKind::Tokenized: return ProgramKind::Tokenized;
        case ContentKind::Ascii: return ProgramKind::Ascii;
        case ContentKind::Binary:
        case ContentKind::Unknown: break;
    }
    return IsTokenizedName(name) ? ProgramKind::Tokenized : ProgramKind::Ascii;
}

ContentKind ContentKindOf(const ByteSource& source) {
    BufferedFile file = source.Open();
    std::string start;
    // Read on only while all of it is blanks and line ends, which say nothing.
    while (start.size() < KindLookAhead && start.find_first_not_of(" \r\n") == std::string::npos &&
           file.HasMore()) {
        const auto taken = std::min<std::size_t>(
            static_cast<std::size_t>(file.AheadEnd() - file.Ahead()), KindLookAhead - start.size());
        start.append(reinterpret_cast<const char*>(file.Ahead()), taken);
        file.Skip(file.Ahead() + taken);
    }
    return ContentKindOf(start);
}

ProgramKind KindOfProgram(const ByteSource& source, std::string_view name) {
    return KindToRead(ContentKindOf(source), name);
}

}  // namespace quillon
