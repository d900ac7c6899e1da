#pragma once

// How the program map is made: what the reader of crunched lines finds, line
// by line, collected into a ProgramMap. The tokenized program's map
// (ProgramMap.cpp) and the ASCII listing's (AsciiListingMap.cpp) both make
// theirs through it.

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <unordered_set>

#include "LineNumberBits.h"
#include "ProgramMap.h"
#include "WrittenVariable.h"
#include "decode/LineAddresses.h"
#include "shared/AsciiText.h"

namespace quillon {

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

// The jump of line from that a line number or pointer found in it makes; a
// pointer's target is named later, by the lines' addresses.
inline ProgramMap::Jump JumpOf(std::int32_t from, const LineNumberRef& ref) {
    ProgramMap::Jump jump;
    jump.from = from;
    jump.target = ref.value;
    jump.address = ref.value;
    jump.pointer = ref.pointer;
    jump.kind = ref.kind;
    jump.keyword = ref.keyword;
    return jump;
}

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
        map_.jumps_.push_back(JumpOf(number_, ref));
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

}  // namespace quillon
