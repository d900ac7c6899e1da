#include "CrunchedListing.h"

#include "decode/TokenDecoder.h"
#include "keywords/ProgramCodes.h"
#include "program/ProgramLineStart.h"
#include "shared/BufferedFile.h"
#include "tokenize/CrunchFaultText.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

namespace {

constexpr char EndOfFileMark = '\x1A';

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks after a line number: the line is taken for empty.
bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

void CrunchedListing::Unread(std::string why) {
    if (unread_++ == 0) firstUnread_ = {fileLine_, std::move(why)};
}

void CrunchedListing::Line(std::string_view line) {
    ++fileLine_;
    if (ended_) return;
    // SAVE "X",A ends the file with the mark; one inside a line is a byte of it.
    if (!line.empty() && line.front() == EndOfFileMark) {
        ended_ = true;
        return;
    }
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size()) return;  // LOAD passes over an empty line
    const std::optional<ProgramLineStart> start = ProgramLineOf(line);
    if (!start) {
        Unread(line[first] >= '0' && line[first] <= '9'
                   ? "its line number is above " + std::to_string(codes::HighestLineNumber)
                   : "no line number at its start (Direct statement in file)");
        return;
    }
    const auto number = static_cast<std::size_t>(start->number);
    const std::string_view text = line.substr(start->text);
    if (number >= lines_.size()) lines_.resize(number + 1);
    if (IsBlankText(text)) {
        // The number alone deletes its line, as typed.
        if (lines_[number].empty())
            Unread("nothing follows its number, and no line comes before it to delete");
        std::string().swap(lines_[number]);
        return;
    }
    const CrunchFault fault = CrunchLine(text, crunched_);
    if (fault.kind != CrunchFault::None) return Unread(CrunchFaultText(fault, text));
    lines_[number] = crunched_;
}

void CrunchedListing::RecordReferences(KeywordModel& keywords) const {
    // The program as SAVE would store it. The decoder reads a link only to
    // see whether it is the end: any other value would do, and the real
    // addresses could pass 0xFFFF in a listing longer than memory.
    std::string program = "\xFF";
    for (std::size_t number = 0; number < lines_.size(); ++number) {
        const std::string& text = lines_[number];
        if (text.empty()) continue;
        program.append(
            {'\x01', '\x80', static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)});
        program.append(text).push_back('\0');
    }
    program.append(2, '\0');
    BufferedFile file = BufferedFile::OverBytes(program);
    RecordProgramReferences(keywords, file);
}

}  // namespace quillon
