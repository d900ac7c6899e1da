#include "ProgramMap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>

#include "LineNumberBits.h"
#include "ProgramLineStart.h"
#include "ReadableCrunch.h"
#include "WrittenVariable.h"
#include "decode/LineAddresses.h"
#include "keywords/ProgramCodes.h"
#include "shared/AsciiText.h"
#include "shared/ProgramKind.h"
#include "tokenize/CrunchFaultText.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

namespace {

// Puts line numbers in order, each once. A program's lines come in order and
// need nothing; numbers that wrap round (a generated or damaged program) are
// sorted through a bit for each line number, in a time that grows with their
// count alone.
class LineNumberSet {
  public:
    void SortUnique(std::vector<std::int32_t>& numbers) {
        if (std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<>()) ==
            numbers.end())
            return;
        if (numbers.size() < 256) {
            std::sort(numbers.begin(), numbers.end());
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
            return;
        }
        for (const std::int32_t n : numbers) bits_.Add(n);
        numbers.clear();
        bits_.MoveTo(numbers);
    }

  private:
    LineNumberBits bits_;
};

}  // namespace

// Collects what the reader finds, line by line, and makes the map of it.
class ProgramMapBuilder {
  public:
    // keepLines false: the lines and their jumps are counted, not kept, for
    // a reader who takes them in turn later.
    explicit ProgramMapBuilder(bool keepLines = true)
        : keepLines_(keepLines), slotAt_(VariableName::Count, 0) {}

    // A line's jumps go in as they come; its names and DEFxxx ranges when
    // it is ended, so that a line read again from the start (one longer than
    // the bytes held) can be forgotten first.
    void BeginLine(std::int32_t number) {
        number_ = number;
        index_ = lineCount_++;
        jumpsBefore_ = map_.jumps_.size();
        wasPresent_ = map_.present_[static_cast<std::size_t>(number)];
        if (keepLines_) map_.lines_.push_back({number, static_cast<std::uint32_t>(jumpsBefore_)});
        map_.present_[static_cast<std::size_t>(number)] = true;
        nameCount_ = 0;
        letters_.clear();
    }
    void EndLine() {
        for (std::size_t i = 0; i < nameCount_; ++i) Record(names_[i]);
        for (const LetterRange& range : letters_)
            map_.types_.Define(range.keyword, range.from, range.to);
    }
    void ForgetLine() {
        map_.jumps_.resize(jumpsBefore_);
        if (keepLines_) map_.lines_.pop_back();
        --lineCount_;
        map_.present_[static_cast<std::size_t>(number_)] = wasPresent_;
    }
    void Note(ProgramMap::ListingNote note) { map_.notes_.push_back(std::move(note)); }

    void LineNumber(const LineNumberRef& ref) {
        if (!keepLines_) return;
        ProgramMap::Jump jump;
        jump.from = number_;
        jump.target = ref.value;
        jump.address = ref.value;
        jump.pointer = ref.pointer;
        jump.kind = ref.kind;
        jump.keyword = ref.keyword;
        map_.jumps_.push_back(jump);
    }
    void Name(const NameRef& ref) {
        if (nameCount_ == names_.size()) names_.resize(names_.size() * 2 + 64);
        names_[nameCount_++] = ref;
    }
    void Letters(const LetterRange& range) { letters_.push_back(range); }

    ProgramMap Finish(const LineAddresses* addresses) {
        if (addresses != nullptr) NamePointers(*addresses);
        OrderNotes();
        IndexJumpsByTarget();
        GatherVariables();
        return std::move(map_);
    }

  private:
    void Record(const NameRef& ref) {
        const VariableName key = WrittenVariable(ref);
        std::uint16_t& at = slotAt_[static_cast<std::size_t>(key.Index())];
        if (at == 0) {
            slots_.emplace_back().name = key;
            at = static_cast<std::uint16_t>(slots_.size());
        }
        Slot& slot = slots_[at - 1U];
        slot.Use(number_);
        // A name of one or two characters is spelled as its key is.
        if (ref.length <= 2) {
            if (slot.shortSeen) return;
            slot.shortSeen = true;
        }
        // Each spelling once, found by its slot and its letters: a program
        // may write one variable a hundred thousand ways (AB0, AB1, ...).
        spelling_.assign(1, static_cast<char>(at & 0xFF)).push_back(static_cast<char>(at >> 8));
        for (std::uint32_t i = 0; i < ref.length; ++i) spelling_ += AsciiUpper(ref.name[i]);
        if (!spelled_.insert(spelling_).second) return;
        slot.spellings.push_back({spelling_.substr(2), number_, index_});
    }

    // What one way of writing a name (its key: the first two characters, the
    // type mark or none, array or not) gathers before the types are known.
    struct Slot {
        VariableName name;
        // The lines a name is used on, once for each run of lines of one
        // number; past a few thousand (a program whose numbers wrap round),
        // a bit for each line number instead.
        std::vector<std::int32_t> lines;
        LineNumberBits bits;

        void Use(std::int32_t number) {
            if (bits.Made()) {
                bits.Add(number);
            } else if (lines.empty() || lines.back() != number) {
                lines.push_back(number);
                if (lines.size() == 8192) {
                    for (const std::int32_t n : lines) bits.Add(n);
                    lines = {};
                }
            }
        }
        // Its lines added to into, whose order is made later.
        void AddLines(std::vector<std::int32_t>& into) const {
            into.insert(into.end(), lines.begin(), lines.end());
            bits.AppendTo(into);
        }
        bool shortSeen = false;
        std::vector<ProgramMap::Spelling> spellings;  // without the type mark
    };

    // By line number, those of no number first, and each line's in the
    // order of the file.
    void OrderNotes() {
        std::stable_sort(map_.notes_.begin(), map_.notes_.end(),
                         [](const ProgramMap::ListingNote& a, const ProgramMap::ListingNote& b) {
                             return a.line < b.line;
                         });
    }

    void NamePointers(const LineAddresses& addresses) {
        for (ProgramMap::Jump& jump : map_.jumps_) {
            if (!jump.pointer) continue;
            const std::optional<int> line = addresses.LineAt(jump.address);
            jump.target = line ? *line : -1;
        }
    }

    // The lines jumping to each target: every jump as one number, its target
    // above the line it comes from, put in order and each kept once.
    void IndexJumpsByTarget() {
        std::vector<std::uint32_t> pairs;
        pairs.reserve(map_.jumps_.size());
        for (const ProgramMap::Jump& jump : map_.jumps_)
            if (jump.target >= 0)
                pairs.push_back(static_cast<std::uint32_t>(jump.target) << 16 |
                                static_cast<std::uint32_t>(jump.from));
        SortNumbers(pairs);
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        for (const std::uint32_t pair : pairs) {
            const auto target = static_cast<std::int32_t>(pair >> 16);
            if (map_.targets_.empty() || map_.targets_.back() != target) {
                map_.targets_.push_back(target);
                map_.sourceStart_.push_back(static_cast<std::uint32_t>(map_.sources_.size()));
            }
            map_.sources_.push_back(static_cast<std::int32_t>(pair & 0xFFFF));
        }
        map_.sourceStart_.push_back(static_cast<std::uint32_t>(map_.sources_.size()));
    }

    // A radix sort, a byte at a time, for the many jumps of a long program;
    // a plain sort for the few of most.
    void SortNumbers(std::vector<std::uint32_t>& numbers) {
        if (numbers.size() < 4096) {
            std::sort(numbers.begin(), numbers.end());
            return;
        }
        std::vector<std::uint32_t> other(numbers.size());
        for (int shift = 0; shift < 32; shift += 8) {
            std::array<std::size_t, 257> start{};
            for (const std::uint32_t n : numbers) ++start[((n >> shift) & 0xFF) + 1];
            for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
            for (const std::uint32_t n : numbers) other[start[(n >> shift) & 0xFF]++] = n;
            numbers.swap(other);
        }
    }

    // Each unmarked name takes the type its first letter has; names that
    // come to the same variable are one.
    void GatherVariables() {
        std::vector<std::uint16_t>& at = map_.variableAt_;
        at.assign(VariableName::Count, 0);
        std::vector<ProgramMap::Variable>& variables = map_.variables_;
        for (Slot& slot : slots_) {
            VariableName name = slot.name;
            const char mark = MarkOfType(name.type);
            if (name.type == VariableType::Unmarked) name.type = map_.types_.Of(name.first);
            std::uint16_t& index = at[static_cast<std::size_t>(name.Index())];
            if (index == 0) {
                variables.emplace_back().name = name;
                index = static_cast<std::uint16_t>(variables.size());
            }
            ProgramMap::Variable& variable = variables[index - 1U];
            slot.AddLines(variable.lines);
            for (ProgramMap::Spelling& spelling : slot.spellings) {
                if (mark != '\0') spelling.text += mark;
                variable.spellings.push_back(std::move(spelling));
            }
        }
        for (ProgramMap::Variable& variable : variables) {
            numbers_.SortUnique(variable.lines);
            std::stable_sort(variable.spellings.begin(), variable.spellings.end(),
                             [](const ProgramMap::Spelling& a, const ProgramMap::Spelling& b) {
                                 return a.firstLineIndex < b.firstLineIndex;
                             });
        }
        std::sort(variables.begin(), variables.end(),
                  [](const ProgramMap::Variable& a, const ProgramMap::Variable& b) {
                      return a.name.Text() < b.name.Text();
                  });
        for (std::size_t i = 0; i < variables.size(); ++i)
            at[static_cast<std::size_t>(variables[i].name.Index())] =
                static_cast<std::uint16_t>(i + 1);
    }

    ProgramMap map_;
    std::int32_t number_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t lineCount_ = 0;
    bool keepLines_ = true;
    std::vector<Slot> slots_;
    std::vector<std::uint16_t> slotAt_;  // by the key's VariableName::Index(): 1 + its place
    std::string spelling_;
    std::unordered_set<std::string>
        spelled_;  // each slot's spellings: its number, then the letters
    LineNumberSet numbers_;
    std::size_t jumpsBefore_ = 0;
    bool wasPresent_ = false;
    std::vector<NameRef> names_;  // the line's names up to nameCount_
    std::size_t nameCount_ = 0;
    std::vector<LetterRange> letters_;
};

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
        ProgramMap::Jump jump;
        jump.from = number_;
        jump.target = ref.value;
        jump.address = ref.value;
        jump.pointer = ref.pointer;
        jump.kind = ref.kind;
        jump.keyword = ref.keyword;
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

namespace {

constexpr std::int32_t HighestLineNumber = codes::HighestLineNumber;

// Where the text of a listing's line stands, after its number.
struct HeldLine {
    std::size_t text = 0;
    std::size_t length = 0;
    std::int64_t fileLine = 0;  // 0: no such line
    std::int32_t times = 0;     // how often its number came since it was last deleted
};

ProgramMap::ListingNote Note(ProgramMap::ListingNote::Kind kind, std::int32_t line,
                             std::int64_t fileLine, std::string text = {}) {
    ProgramMap::ListingNote note;
    note.kind = kind;
    note.line = line;
    note.fileLine = fileLine;
    note.text = std::move(text);
    return note;
}

}  // namespace

ProgramMap MapAsciiListing(std::string_view listing) {
    using Kind = ProgramMap::ListingNote::Kind;
    ProgramMapBuilder builder;
    // The lines as MSX-BASIC holds them once the listing is loaded: the last
    // of each number, none where a number alone deleted it.
    std::vector<HeldLine> held(static_cast<std::size_t>(HighestLineNumber) + 1);
    std::int64_t fileLine = 0;
    std::int32_t before = -1;  // the number of the program line before, in the file
    for (std::size_t next = 0; next < listing.size();) {
        const std::size_t lf = listing.find('\n', next);
        const std::size_t stop = lf == std::string_view::npos ? listing.size() : lf;
        std::string_view line = listing.substr(next, stop - next);
        next = stop + 1;
        ++fileLine;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // SAVE "X",A ends the file with the end-of-file mark.
        if (!line.empty() && line.front() == '\x1A') break;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::optional<ProgramLineStart> start = ProgramLineOf(line);
        if (!start) {
            const std::size_t digits = line.find_first_not_of(" \t");
            if (line[digits] >= '0' && line[digits] <= '9') {
                const std::size_t end = line.find_first_not_of("0123456789", digits);
                builder.Note(Note(Kind::NoProgramLine, -1, fileLine,
                                  "line number " +
                                      WrittenLineNumber(line.substr(digits, end - digits)) +
                                      " is above " + std::to_string(HighestLineNumber)));
            } else {
                builder.Note(Note(Kind::NoProgramLine, -1, fileLine,
                                  "no line number at its start (Direct statement in file)"));
            }
            continue;
        }
        const std::string_view text = line.substr(start->text);
        const std::int32_t number = start->number;
        HeldLine& kept = held[static_cast<std::size_t>(number)];
        // A number alone deletes its line when typed: no line of the program.
        if (text.find_first_not_of(' ') == std::string_view::npos) {
            if (kept.fileLine == 0)
                builder.Note(Note(Kind::NoProgramLine, number, fileLine,
                                  "nothing follows its number, and no line " +
                                      std::to_string(number) +
                                      " comes before it to delete (Undefined line number)"));
            kept = HeldLine{};
            continue;
        }
        // Where the numbers go down, once for a block of lines out of place;
        // a line that comes again is told as such.
        if (kept.fileLine == 0 && number < before) {
            ProgramMap::ListingNote note = Note(Kind::OutOfOrder, number, fileLine);
            note.other = before;
            builder.Note(std::move(note));
        }
        before = number;
        kept.text = static_cast<std::size_t>(text.data() - listing.data());
        kept.length = text.size();
        kept.fileLine = fileLine;
        ++kept.times;
    }
    // Each number that came again, once, with the line that MSX-BASIC keeps.
    for (std::int32_t number = 0; number <= HighestLineNumber; ++number) {
        const HeldLine& line = held[static_cast<std::size_t>(number)];
        if (line.times < 2) continue;
        ProgramMap::ListingNote note = Note(Kind::Repeated, number, line.fileLine);
        note.other = line.times;
        builder.Note(std::move(note));
    }

    std::string crunched;
    std::vector<CrunchFault> faults;
    for (std::int32_t number = 0; number <= HighestLineNumber; ++number) {
        const HeldLine& line = held[static_cast<std::size_t>(number)];
        if (line.fileLine == 0) continue;
        const std::string_view text = listing.substr(line.text, line.length);
        builder.BeginLine(number);
        // The listing's own bytes after a line let the cruncher compare
        // keywords without a check of the line's end.
        const bool padded = line.text + line.length + CrunchPadding <= listing.size();
        ReadCrunchedText(text, padded, crunched, faults, builder);
        for (const CrunchFault& fault : faults) {
            std::string why =
                fault.kind == CrunchFault::LineNumberTooLarge
                    ? "line number " +
                          WrittenLineNumber(text.substr(fault.begin, fault.end - fault.begin)) +
                          " is above " + std::to_string(HighestLineNumber)
                    : CrunchFaultText(fault, text);
            builder.Note(Note(Kind::Refused, number, line.fileLine, std::move(why)));
        }
        builder.EndLine();
    }
    return builder.Finish(nullptr);
}

}  // namespace quillon
