#include "ListingAnalysis.h"

#include <algorithm>

#include "program/ProgramFindings.h"
#include "program/ProgramLineStart.h"
#include "tokenize/LineCruncher.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {

namespace {

constexpr char EndOfFileMark = '\x1A';
constexpr std::size_t LineNumbers = 65536;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsBlank);
}

std::string_view Bare(std::string_view spelling) {
    if (!spelling.empty() && crunched::IsTypeMark(static_cast<unsigned char>(spelling.back())))
        spelling.remove_suffix(1);
    return spelling;
}

// Where a line too long to store passes the limit: the character whose
// bytes the line buffer has no room for. The cruncher tells only that the
// whole text is too long; the shortest start of it that is too long ends
// there (its bytes grow with the text).
std::size_t FirstCharacterTooMany(std::string_view text) {
    std::string crunched;
    std::size_t fits = 0;  // a length whose text fits
    std::size_t fails = text.size();
    while (fails - fits > 1) {
        const std::size_t middle = fits + (fails - fits) / 2;
        if (CrunchLine(text.substr(0, middle), crunched).kind == CrunchFault::LineTooLong)
            fails = middle;
        else
            fits = middle;
    }
    return fails - 1;
}

}  // namespace

ListingAnalysis::ListingAnalysis(std::string bytes) : bytes_(std::move(bytes)) {
    lineStarts_.push_back(0);
    for (std::size_t at = 0;;) {
        const std::size_t lf = bytes_.find('\n', at);
        if (lf == std::string::npos) break;
        at = lf + 1;
        lineStarts_.push_back(at);
    }
    numbers_.assign(lineStarts_.size(), -1);
    end_ = lineStarts_.size();
    for (std::size_t i = 0; i < lineStarts_.size(); ++i) {
        const std::string_view line = Line(i);
        // SAVE "X",A ends the file with the end-of-file mark: MSX-BASIC reads no further.
        if (!line.empty() && line.front() == EndOfFileMark) {
            end_ = i;
            break;
        }
        const std::optional<ProgramLineStart> start = ProgramLineOf(line);
        if (!start || IsBlankText(line.substr(start->text))) continue;
        numbers_[i] = start->number;
        byNumber_.emplace_back(start->number, i);
    }
    std::sort(byNumber_.begin(), byNumber_.end());
    map_ = MapAsciiListing(std::string_view(bytes_).substr(
        0, end_ < lineStarts_.size() ? lineStarts_[end_] : bytes_.size()));
}

std::string_view ListingAnalysis::Line(std::size_t index) const {
    const std::size_t begin = lineStarts_[index];
    std::size_t end = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] - 1 : bytes_.size();
    if (end > begin && bytes_[end - 1] == '\r') --end;
    return std::string_view(bytes_).substr(begin, end - begin);
}

std::pair<std::size_t, std::size_t> ListingAnalysis::LineAndByteOf(std::size_t offset) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
    return {line, offset - lineStarts_[line]};
}

std::optional<std::int32_t> ListingAnalysis::NumberOf(std::size_t line) const {
    if (line >= numbers_.size() || numbers_[line] < 0) return std::nullopt;
    return numbers_[line];
}

std::vector<std::size_t> ListingAnalysis::LinesOfNumber(std::int32_t number) const {
    std::vector<std::size_t> lines;
    auto at = std::lower_bound(byNumber_.begin(), byNumber_.end(), std::make_pair(number, 0ul));
    for (; at != byNumber_.end() && at->first == number; ++at) lines.push_back(at->second);
    return lines;
}

std::optional<std::size_t> ListingAnalysis::LineOfNumber(std::int32_t number) const {
    const std::vector<std::size_t> lines = LinesOfNumber(number);
    if (lines.empty()) return std::nullopt;
    return lines.back();
}

LineSpan ListingAnalysis::NumberSpanOf(std::size_t line) const {
    const std::string_view text = Line(line);
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == begin) end = text.size();  // no number: the whole line
    return {line, begin, end};
}

const ListingLineSpans& ListingAnalysis::SpansOf(std::size_t line) const {
    if (const auto found = spans_.find(line); found != spans_.end()) return found->second;
    return spans_.emplace(line, ReadSpans(line)).first->second;
}

ListingLineSpans ListingAnalysis::ReadSpans(std::size_t line) const {
    if (const auto found = spans_.find(line); found != spans_.end()) return found->second;
    return line < end_ ? SpansOfListingLine(Line(line)) : ListingLineSpans{};
}

void ListingAnalysis::AddRefusal(std::size_t line, std::vector<ListingDiagnostic>& out) const {
    const std::string_view text = Line(line);
    // The tokenizer tells why it refuses the line, in the lister's words,
    // when given the line alone; where it stands is found here.
    const TokenizeResult refused = TokenizeListing(text);
    if (refused.Tokenized()) return;
    ListingDiagnostic diagnostic;
    diagnostic.severity = ListingDiagnostic::Severity::Error;
    diagnostic.message = refused.error;
    diagnostic.span = NumberSpanOf(line);
    const std::optional<ProgramLineStart> start = ProgramLineOf(text);
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        diagnostic.span = {line, zero, zero + 1};
    } else if (start && !IsBlankText(text.substr(start->text))) {
        std::string crunched;
        const CrunchFault fault = CrunchLine(text.substr(start->text), crunched);
        if (fault.kind == CrunchFault::LineTooLong) {
            diagnostic.span = {line, start->text + FirstCharacterTooMany(text.substr(start->text)),
                               text.size()};
        } else if (fault.kind != CrunchFault::None) {
            diagnostic.span = {line, start->text + fault.begin,
                               start->text + std::max(fault.end, fault.begin + 1)};
        }
    }
    diagnostic.span.end = std::min(diagnostic.span.end, text.size());
    out.push_back(std::move(diagnostic));
}

void ListingAnalysis::AddFinding(const ProgramFinding& finding, std::size_t index,
                                 std::vector<ListingDiagnostic>& out) const {
    // A note on a listing's line names it; any other finding is about the
    // line MSX-BASIC keeps for its number, the last that has it.
    std::optional<std::size_t> line;
    if (finding.fileLine > 0 && static_cast<std::size_t>(finding.fileLine) <= end_)
        line = static_cast<std::size_t>(finding.fileLine - 1);
    else
        line = LineOfNumber(finding.line);
    if (!line) return;
    ListingDiagnostic diagnostic;
    diagnostic.finding = index;
    diagnostic.span = NumberSpanOf(*line);
    // A note is about the whole line: its number stands for it, and the line
    // need not be read again (a listing of repeated lines has one on each).
    if (finding.kind == ProgramFinding::Kind::MissingLine) {
        for (const ListingLineSpans::Jump& jump : SpansOf(*line).jumps)
            if (finding.target >= 0 ? !jump.ref.pointer && jump.ref.value == finding.target
                                    : jump.ref.pointer) {
                diagnostic.span = {*line, jump.begin, jump.end};
                break;
            }
    } else if (finding.kind == ProgramFinding::Kind::OneVariable) {
        for (const ListingLineSpans::Name& name : SpansOf(*line).names) {
            const VariableName resolved = map_.Resolved(name.written);
            const ProgramMap::Variable* variable = map_.Find(resolved);
            if (variable == nullptr || map_.NameText(resolved) != finding.variable) continue;
            if (Bare(variable->spellings.front().text) == name.spelling) continue;
            diagnostic.span = {*line, name.begin, name.end};
            break;
        }
    }
    out.push_back(std::move(diagnostic));
}

ListingDiagnostics ListingAnalysis::Diagnostics() const {
    ListingDiagnostics all;
    std::vector<ListingDiagnostic>& diagnostics = all.items;
    std::vector<bool> unread(LineNumbers);
    for (const ProgramMap::ListingNote& note : map_.ListingNotes())
        if (note.kind == ProgramMap::ListingNote::Kind::Refused)
            unread[static_cast<std::size_t>(note.line)] = true;
    std::vector<bool> seen(LineNumbers);
    for (std::size_t i = 0; i < end_; ++i) {
        const std::string_view text = Line(i);
        if (IsBlankText(text)) continue;
        const std::optional<ProgramLineStart> start = ProgramLineOf(text);
        bool refused = !start || text.find('\0') != std::string_view::npos;
        if (start) {
            const auto number = static_cast<std::size_t>(start->number);
            // A number alone deletes the line typed before it; with none, it is refused.
            if (IsBlankText(text.substr(start->text)))
                refused = refused || !seen[number];
            else
                refused = refused || unread[number];
            seen[number] = true;
        }
        if (refused) AddRefusal(i, diagnostics);
    }
    // The lines not read whole are told above, as errors, in the tokenizer's words.
    all.findings = FindingsOf(map_);
    for (std::size_t index = 0; index < all.findings.size(); ++index)
        if (!all.findings[index].unread) AddFinding(all.findings[index], index, diagnostics);
    std::stable_sort(diagnostics.begin(), diagnostics.end(),
                     [](const ListingDiagnostic& a, const ListingDiagnostic& b) {
                         return a.span.line < b.span.line;
                     });
    return all;
}

}  // namespace quillon
