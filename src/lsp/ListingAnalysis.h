#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "program/ListingLineSpans.h"
#include "program/ProgramFindings.h"
#include "program/ProgramMap.h"

namespace quillon {

// A stretch of one line of a listing, in the line's bytes.
struct LineSpan {
    std::size_t line = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// What the server tells of a listing's lines: a line MSX-BASIC refuses, as
// the tokenizer says it, or a finding of the program map.
struct ListingDiagnostic {
    enum class Severity { Error = 1, Warning = 2 };
    LineSpan span;
    Severity severity = Severity::Warning;
    std::string message;  // a refusal's; a finding's words stay in the finding
    std::size_t finding = 0;
};

// A listing's diagnostics, in the order of its lines, and the findings whose
// words they tell: a listing of repeated lines has one on every line, and
// their words are not copied.
struct ListingDiagnostics {
    std::vector<ListingDiagnostic> items;
    std::vector<ProgramFinding> findings;

    const std::string& Message(const ListingDiagnostic& item) const {
        return item.message.empty() ? findings[item.finding].text : item.message;
    }
};

// An ASCII listing as MSX-BASIC would load it, read once after each change:
// its lines, the program map of them, and each line's jumps and names (read
// when first asked for).
class ListingAnalysis {
  public:
    explicit ListingAnalysis(std::string bytes);

    const std::string& Bytes() const { return bytes_; }
    std::size_t LineCount() const { return lineStarts_.size(); }
    // The line of a byte offset of Bytes(), and the offset in it.
    std::pair<std::size_t, std::size_t> LineAndByteOf(std::size_t offset) const;
    // A line's bytes without its LF and the CR before it.
    std::string_view Line(std::size_t index) const;

    const ProgramMap& Map() const { return map_; }
    // The number a line of the listing starts with, if it is a program line.
    std::optional<std::int32_t> NumberOf(std::size_t line) const;
    // The listing line MSX-BASIC keeps for a line number: the last with it.
    std::optional<std::size_t> LineOfNumber(std::int32_t number) const;
    // The listing lines that start with number, in order.
    std::vector<std::size_t> LinesOfNumber(std::int32_t number) const;
    // Where a line's number stands in it.
    LineSpan NumberSpanOf(std::size_t line) const;

    // The jumps and names of a line, as the viewer finds them, kept for the
    // next question; ReadSpans reads them without keeping them, for a walk
    // over every line.
    const ListingLineSpans& SpansOf(std::size_t line) const;
    ListingLineSpans ReadSpans(std::size_t line) const;

    // Every line MSX-BASIC refuses and every finding, in the order of the lines.
    ListingDiagnostics Diagnostics() const;

  private:
    void AddRefusal(std::size_t line, std::vector<ListingDiagnostic>& out) const;
    void AddFinding(const ProgramFinding& finding, std::size_t index,
                    std::vector<ListingDiagnostic>& out) const;

    std::string bytes_;
    std::vector<std::size_t> lineStarts_;
    std::size_t end_ = 0;  // the end of the listing: an end-of-file mark, or its last byte
    // By line: its number, or -1 for a line that is no program line.
    std::vector<std::int32_t> numbers_;
    // The listing lines by number, for those that have one: (number, line), sorted.
    std::vector<std::pair<std::int32_t, std::size_t>> byNumber_;
    ProgramMap map_;
    // The lines read so far: a few, for the findings and the requests.
    mutable std::unordered_map<std::size_t, ListingLineSpans> spans_;
};

}  // namespace quillon
