#include "ProgramRenumber.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "LineReferences.h"
#include "TokenizedLines.h"
#include "keywords/ProgramCodes.h"
#include "program/ProgramLineStart.h"
#include "shared/AsciiText.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

namespace {

constexpr std::int64_t AddressSpaceEnd = 0x10000;

using PlanMaker = std::function<RenumberPlan(const std::vector<std::int32_t>&)>;

std::string Word(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

struct TokenizedRenumber {
    RenumberResult result;
    std::optional<RenumberPlan> plan;
};

void Refuse(RenumberResult& result, RenumberRefusal refusal, std::string message) {
    result = RenumberResult();
    result.refusal = refusal;
    result.message = std::move(message);
}

void Edit(RenumberResult& result, std::size_t at, std::size_t length, std::string text) {
    result.edits.push_back({at, length, std::move(text)});
}

// RENUM turns every line number into a pointer to its line, reporting each
// that names no line ("Undefined line 999 in 20", the message at 0x555A,
// the lines by their numbers before); then numbers the lines; then turns
// every pointer, those that were there before among them, back into the
// number of the line it points at.
TokenizedRenumber RenumberTokenized(std::string_view program, const PlanMaker& makePlan) {
    TokenizedRenumber renumber;
    RenumberResult& result = renumber.result;
    const TokenizedLines lines = ReadTokenizedLines(program);
    // Nothing is written of a program that is not whole.
    if (lines.fault != RenumberRefusal::None) {
        Refuse(result, lines.fault, lines.why);
        return renumber;
    }
    RenumberPlan& plan = renumber.plan.emplace(makePlan(lines.numbers));
    if (plan.Refusal() != RenumberRefusal::None) {
        Refuse(result, plan.Refusal(), plan.Message());
        return renumber;
    }
    const LineMemory memory(lines, program);
    // The links again, where each fits in 16 bits: a first link that gives
    // no address in memory (a damaged program) leaves them as they are.
    bool relink = !lines.offsets.empty();
    for (std::size_t i = 1; relink && i <= lines.offsets.size(); ++i) {
        const std::int64_t address =
            memory.Address(i < lines.offsets.size() ? lines.offsets[i] : lines.end);
        relink = address > 0 && address < AddressSpaceEnd;
    }
    const std::string bytes(program);
    std::size_t next = 0;  // the next reference
    for (std::size_t i = 0; i < lines.offsets.size(); ++i) {
        const std::size_t at = lines.offsets[i];
        if (relink) {
            const auto link = static_cast<std::uint32_t>(
                memory.Address(i + 1 < lines.offsets.size() ? lines.offsets[i + 1] : lines.end));
            if (link != WordAt(bytes, at)) Edit(result, at, 2, Word(link));
        }
        const std::int32_t number = plan.NewNumber(i);
        if (number != lines.numbers[i]) {
            Edit(result, at + 2, 2, Word(static_cast<std::uint32_t>(number)));
            ++result.linesChanged;
        }
        for (; next < lines.references.size() && lines.references[next].line == i; ++next) {
            const StoredReference& ref = lines.references[next];
            const std::optional<std::size_t> target =
                ref.pointer ? memory.LineAt(ref.value) : plan.LineNamed(ref.value);
            if (!target) {
                result.warnings.push_back(
                    {lines.numbers[i],
                     ref.pointer ? "Line pointer &H" + HexWord(ref.value) + " in " +
                                       std::to_string(lines.numbers[i]) + " points at no line"
                                 : "Undefined line " + std::to_string(ref.value) + " in " +
                                       std::to_string(lines.numbers[i])});
                continue;
            }
            const auto value = static_cast<std::uint32_t>(plan.NewNumber(*target));
            if (!ref.pointer && value == ref.value) continue;
            Edit(result, ref.at, 3, static_cast<char>(codes::LineNumber) + Word(value));
            ++result.referencesChanged;
        }
    }
    result.program = bytes;
    for (const RenumberEdit& edit : result.edits)
        result.program.replace(edit.at, edit.length, edit.text);
    return renumber;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The digits of a number in text, from the first: where they end.
std::size_t DigitsEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at;
}

// A new number in the spelling of the one it replaces: one written with
// leading zeros (010) keeps its width where the new one fits (005).
std::string NumberLike(std::int32_t value, std::string_view old) {
    std::string text = std::to_string(value);
    if (old.size() > text.size() && old.front() == '0')
        text.insert(0, old.size() - text.size(), '0');
    return text;
}

// The listing's lines as the tokenizer reads them, each line's number and
// every reference in it renamed as the tokenized program's are, by the plan
// of that program: so a line that comes again or is deleted further on gets
// what the line that stays gets.
void RenameInListing(std::string_view listing, const RenumberPlan& plan, RenumberResult& result) {
    auto renamed = [&](std::int32_t number) {
        const std::optional<std::size_t> line = plan.LineNamed(number);
        return line ? plan.NewNumber(*line) : number;
    };
    std::string crunched;
    std::vector<CrunchStep> steps;
    LineReferences references;
    for (std::size_t begin = 0; begin < listing.size();) {
        const std::size_t lf = listing.find('\n', begin);
        const std::size_t stop = lf == std::string_view::npos ? listing.size() : lf;
        const std::string_view line = WithoutCarriageReturn(listing.substr(begin, stop - begin));
        const std::size_t lineAt = begin;
        begin = stop + 1;
        // SAVE "X",A ends the file with the end-of-file mark.
        if (!line.empty() && line.front() == '\x1A') break;
        const std::optional<ProgramLineStart> start = ProgramLineOf(line);
        if (!start) continue;
        const std::size_t digits = line.find_first_not_of(" \t");
        const std::int32_t number = renamed(start->number);
        if (number != start->number) {
            const std::size_t end = DigitsEnd(line, digits);
            Edit(result, lineAt + digits, end - digits,
                 NumberLike(number, line.substr(digits, end - digits)));
        }
        const std::string_view text = line.substr(start->text);
        if (CrunchLine(text, crunched, steps).kind != CrunchFault::None) continue;
        crunched.append(CrunchedLinePadding, '\0');
        references.Read(reinterpret_cast<const unsigned char*>(crunched.data()));
        auto textAt = [&](std::uint32_t bytes) -> std::size_t {
            const auto step = std::lower_bound(
                steps.begin(), steps.end(), bytes,
                [](const CrunchStep& s, std::uint32_t wanted) { return s.bytes < wanted; });
            return step == steps.end() ? text.size() : step->text;
        };
        for (const LineNumberRef& ref : references.Found()) {
            if (ref.pointer) continue;
            const std::int32_t value = renamed(ref.value);
            if (value == ref.value) continue;
            const std::size_t from = textAt(ref.at);
            const std::size_t end = DigitsEnd(text, from);
            Edit(result, lineAt + start->text + from, end - from,
                 NumberLike(value, text.substr(from, end - from)));
        }
    }
}

RenumberResult RenumberListing(std::string_view listing, const PlanMaker& makePlan,
                               const TokenizeOptions& options) {
    const TokenizeResult tokenized = TokenizeListing(listing, options);
    RenumberResult result;
    if (!tokenized.Tokenized()) {
        Refuse(result, RenumberRefusal::NotAProgram, tokenized.Message());
        return result;
    }
    TokenizedRenumber renumber = RenumberTokenized(tokenized.program, makePlan);
    if (!renumber.result.Renumbered()) return std::move(renumber.result);
    result.warnings = std::move(renumber.result.warnings);
    result.linesChanged = renumber.result.linesChanged;
    result.referencesChanged = renumber.result.referencesChanged;
    RenameInListing(listing, *renumber.plan, result);
    result.program = listing;
    for (auto edit = result.edits.rbegin(); edit != result.edits.rend(); ++edit)
        result.program.replace(edit->at, edit->length, edit->text);
    // A line deleted further on keeps its number, which may now be a
    // renumbered line's: then the listing would load as another program.
    if (TokenizeListing(result.program, options).program != renumber.result.program)
        Refuse(result, RenumberRefusal::NotInPlace,
               "Illegal function call (a line that the listing deletes further on would take "
               "the number of a renumbered line)");
    return result;
}

RenumberResult Renumber(std::string_view program, ProgramKind kind, const PlanMaker& makePlan,
                        const TokenizeOptions& options) {
    if (kind == ProgramKind::Ascii) return RenumberListing(program, makePlan, options);
    return std::move(RenumberTokenized(program, makePlan).result);
}

}  // namespace

RenumberResult RenumberProgram(std::string_view program, ProgramKind kind,
                               const RenumberRequest& request, const TokenizeOptions& options) {
    return Renumber(
        program, kind,
        [&](const std::vector<std::int32_t>& numbers) {
            return RenumberPlan::Renum(numbers, request);
        },
        options);
}

RenumberResult RenameLine(std::string_view program, ProgramKind kind, std::int32_t from,
                          std::int32_t to, const TokenizeOptions& options) {
    return Renumber(
        program, kind,
        [&](const std::vector<std::int32_t>& numbers) {
            return RenumberPlan::Rename(numbers, from, to);
        },
        options);
}

}  // namespace quillon
