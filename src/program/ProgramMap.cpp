#include "ProgramMap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>

#include "ProgramMapBuilder.h"
#include "WrittenVariable.h"
#include "decode/LineAddresses.h"
#include "shared/AsciiText.h"
#include "shared/ProgramKind.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

std::span<const ProgramMap::Jump> ProgramMap::JumpsOf(std::size_t index) const {
    if (index >= lines_.size()) return {};
    const std::size_t begin = lines_[index].firstJump;
    const std::size_t end = index + 1 < lines_.size() ? lines_[index + 1].firstJump : jumps_.size();
    return {jumps_.data() + begin, end - begin};
}

std::span<const std::int32_t> ProgramMap::JumpsTo(std::int32_t target) const {
    const auto found = std::lower_bound(targets_.begin(), targets_.end(), target);
    if (found == targets_.end() || *found != target) return {};
    const auto i = static_cast<std::size_t>(found - targets_.begin());
    return {sources_.data() + sourceStart_[i], sourceStart_[i + 1] - sourceStart_[i]};
}

const ProgramMap::Variable* ProgramMap::Find(const VariableName& name) const {
    if (variableAt_.empty()) return nullptr;
    const std::uint16_t at = variableAt_[static_cast<std::size_t>(name.Index())];
    return at == 0 ? nullptr : &variables_[at - 1U];
}

VariableName ProgramMap::NameOf(const NameRef& ref) const {
    return Resolved(WrittenVariable(ref));
}

VariableName ProgramMap::Resolved(VariableName written) const {
    if (written.type == VariableType::Unmarked) written.type = types_.Of(written.first);
    return written;
}

std::string ProgramMap::NameText(const VariableName& name) const {
    VariableName shown = name;
    if (shown.type == types_.Of(shown.first)) shown.type = VariableType::Unmarked;
    return shown.Text();
}

namespace {

// The bytes of a tokenized program, a stretch of the file at a time, with
// CrunchedLinePadding zeros after those held: a line is read from one place in memory,
// and the map takes no more memory than the lines' records need.
class CopiedStretch {
  public:
    explicit CopiedStretch(BufferedFile& file) : file_(file) {}

    // Holds at least wanted bytes from p on (a place among those held, or
    // null for the file's start), or all the file has left; where p is now.
    const unsigned char* Hold(const unsigned char* p, std::size_t wanted) {
        const std::size_t from = p == nullptr ? 0 : static_cast<std::size_t>(p - Data());
        const std::size_t kept = from < held_ ? held_ - from : 0;
        if (kept > 0) std::memmove(bytes_.data(), bytes_.data() + from, kept);
        offset_ += static_cast<std::int64_t>(std::min(from, held_));
        held_ = kept;
        while (!atEnd_ && held_ < wanted) {
            if (!file_.HasMore()) {
                atEnd_ = true;
                break;
            }
            const auto n = static_cast<std::size_t>(file_.AheadEnd() - file_.Ahead());
            if (bytes_.size() < held_ + n + CrunchedLinePadding)
                bytes_.resize(held_ + n + CrunchedLinePadding);
            std::memcpy(bytes_.data() + held_, file_.Ahead(), n);
            file_.Skip(file_.AheadEnd());
            held_ += n;
        }
        if (bytes_.size() < held_ + CrunchedLinePadding) bytes_.resize(held_ + CrunchedLinePadding);
        std::memset(bytes_.data() + held_, 0, CrunchedLinePadding);
        return Data();
    }

    const unsigned char* End() const { return Data() + held_; }
    bool AtEnd() const { return atEnd_; }
    std::int64_t Offset(const unsigned char* p) const { return offset_ + (p - Data()); }

  private:
    const unsigned char* Data() const {
        return reinterpret_cast<const unsigned char*>(bytes_.data());
    }

    BufferedFile& file_;
    std::string bytes_;
    std::size_t held_ = 0;
    std::int64_t offset_ = 0;  // of the first byte held, in the file
    bool atEnd_ = false;
};

// Bytes held at a time, and how few may be left before more are read.
constexpr std::size_t WindowBytes = 256 * 1024;
constexpr std::ptrdiff_t RefillBelow = 64 * 1024;

// Reads each line of a tokenized program into reader (BeginLine, the
// crunched-line reader's sink, EndLine, and ForgetLine for a line read again
// with more bytes held), and where each line is into addresses. False when
// the file is no tokenized program.
template <typename Reader>
bool ReadTokenizedFile(BufferedFile& file, Reader& builder, LineAddresses& addresses) {
    CopiedStretch window(file);
    std::size_t wanted = WindowBytes;
    const unsigned char* p = window.Hold(nullptr, wanted);
    if (p == window.End() || *p != TokenizedFileMark) return false;
    ++p;
    int firstLink = 0;
    for (int lines = 0;;) {
        if (!window.AtEnd() && window.End() - p < RefillBelow) p = window.Hold(p, wanted);
        if (p >= window.End()) break;
        const std::int64_t offset = window.Offset(p);
        if (lines == 1) addresses.SetSecondLine(firstLink, offset);
        const int link = p[0] | p[1] << 8;
        if (link == 0) break;
        const int number = p[2] | p[3] << 8;
        builder.BeginLine(number);
        const unsigned char* const next = ReadCrunchedLine(p + 4, builder);
        if (next != nullptr && next > window.End() && !window.AtEnd()) {
            // A line longer than the bytes held: read again with more.
            builder.ForgetLine();
            wanted *= 2;
            p = window.Hold(p, wanted);
            continue;
        }
        builder.EndLine();
        if (lines == 0) firstLink = link;
        addresses.Add(offset, number);
        ++lines;
        if (next == nullptr) break;
        p = next;
    }
    return true;
}

ProgramMap MapTokenizedFile(BufferedFile& file) {
    ProgramMapBuilder builder;
    LineAddresses addresses;
    if (!ReadTokenizedFile(file, builder, addresses)) return builder.Finish(nullptr);
    return builder.Finish(&addresses);
}

// The second reading of MapTokenizedProgramInTurn: each line's jumps, named
// through the addresses of the first, handed on when the line ends.
class LineInTurn {
  public:
    LineInTurn(const ProgramMap& map, const LineAddresses& addresses,
               const std::function<void(const ProgramMap&, std::int32_t, std::uint32_t,
                                        std::span<const ProgramMap::Jump>)>& take)
        : map_(map), addresses_(addresses), take_(take) {}

    void BeginLine(std::int32_t number) {
        number_ = number;
        jumps_.clear();
    }
    void ForgetLine() {}
    void EndLine() { take_(map_, number_, index_++, jumps_); }
    void LineNumber(const LineNumberRef& ref) {
        ProgramMap::Jump jump = JumpOf(number_, ref);
        if (ref.pointer) {
            const std::optional<int> line = addresses_.LineAt(ref.value);
            jump.target = line ? *line : -1;
        }
        jumps_.push_back(jump);
    }
    void Name(const NameRef&) {}
    void Letters(const LetterRange&) {}

  private:
    const ProgramMap& map_;
    const LineAddresses& addresses_;
    const std::function<void(const ProgramMap&, std::int32_t, std::uint32_t,
                             std::span<const ProgramMap::Jump>)>& take_;
    std::int32_t number_ = 0;
    std::uint32_t index_ = 0;  // the line's place among the lines
    std::vector<ProgramMap::Jump> jumps_;
};

}  // namespace

ProgramMap MapTokenizedProgram(std::string_view program) {
    BufferedFile file = BufferedFile::OverBytes(program);
    return MapTokenizedFile(file);
}

ProgramMap MapTokenizedProgram(const ByteSource& source) {
    BufferedFile file = source.Open();
    return MapTokenizedFile(file);
}

ProgramMap MapTokenizedProgramInTurn(
    const ByteSource& source,
    const std::function<void(const ProgramMap&, std::int32_t, std::uint32_t,
                             std::span<const ProgramMap::Jump>)>& take) {
    ProgramMapBuilder builder(false);
    LineAddresses addresses;
    BufferedFile first = source.Open();
    if (!ReadTokenizedFile(first, builder, addresses)) return builder.Finish(nullptr);
    ProgramMap map = builder.Finish(nullptr);
    LineAddresses again;
    LineInTurn reader(map, addresses, take);
    BufferedFile second = source.Open();
    ReadTokenizedFile(second, reader, again);
    return map;
}

}  // namespace quillon
