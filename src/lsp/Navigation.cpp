#include "Navigation.h"

#include <algorithm>
#include <set>

#include "Conversions.h"
#include "program/ProgramLineStart.h"
#include "shared/AsciiText.h"

namespace quillon {

namespace {

// The protocol's kinds of symbol and of highlight.
constexpr int NamespaceSymbol = 3, FunctionSymbol = 12;
constexpr int TextHighlight = 1;
constexpr std::size_t LongestSymbolName = 60;

bool StartsWithComment(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.empty() && text.front() == '\'') return true;
    return text.size() >= 3 && AsciiUpper(text.substr(0, 3)) == "REM";
}

}  // namespace

std::vector<LineSpan> UsesOf(const ListingAnalysis& analysis, const CaretTarget& target,
                             bool declaration) {
    std::vector<LineSpan> uses;
    const ProgramMap& map = analysis.Map();
    if (target.kind == CaretTarget::Kind::LineNumber ||
        target.kind == CaretTarget::Kind::Reference) {
        if (declaration)
            if (const std::optional<std::size_t> line = analysis.LineOfNumber(target.number))
                uses.push_back(analysis.NumberSpanOf(*line));
        for (const std::int32_t from : map.JumpsTo(target.number))
            for (const std::size_t line : analysis.LinesOfNumber(from))
                for (const ListingLineSpans::Jump& jump : analysis.SpansOf(line).jumps)
                    if (!jump.ref.pointer && jump.ref.value == target.number)
                        uses.push_back({line, jump.begin, jump.end});
    } else if (target.kind == CaretTarget::Kind::Variable) {
        const ProgramMap::Variable* variable = map.Find(target.variable);
        if (variable == nullptr) return uses;
        for (const std::int32_t number : variable->lines)
            for (const std::size_t line : analysis.LinesOfNumber(number))
                for (const ListingLineSpans::Name& name : analysis.SpansOf(line).names)
                    if (map.Resolved(name.written) == target.variable)
                        uses.push_back({line, name.begin, name.end});
    }
    std::sort(uses.begin(), uses.end(), [](const LineSpan& a, const LineSpan& b) {
        return a.line != b.line ? a.line < b.line : a.begin < b.begin;
    });
    uses.erase(std::unique(uses.begin(), uses.end(),
                           [](const LineSpan& a, const LineSpan& b) {
                               return a.line == b.line && a.begin == b.begin;
                           }),
               uses.end());
    return uses;
}

Json DefinitionOf(OpenDocument& document, const std::string& uri, const CaretTarget& target) {
    if (target.kind != CaretTarget::Kind::Reference && target.kind != CaretTarget::Kind::LineNumber)
        return nullptr;
    const ListingAnalysis& analysis = document.Analysis();
    const std::optional<std::size_t> line = analysis.LineOfNumber(target.number);
    if (!line) return nullptr;
    return LocationOf(uri, document.RangeOf(analysis.NumberSpanOf(*line)));
}

Json ReferencesOf(OpenDocument& document, const std::string& uri, const CaretTarget& target,
                  bool declaration) {
    Json locations = Json::array();
    for (const LineSpan& use : UsesOf(document.Analysis(), target, declaration))
        locations.push_back(LocationOf(uri, document.RangeOf(use)));
    return locations;
}

Json HighlightsOf(OpenDocument& document, const CaretTarget& target) {
    Json highlights = Json::array();
    for (const LineSpan& use : UsesOf(document.Analysis(), target, true))
        highlights.push_back({{"range", ToJson(document.RangeOf(use))}, {"kind", TextHighlight}});
    return highlights;
}

Json SymbolsOf(OpenDocument& document) {
    const ListingAnalysis& analysis = document.Analysis();
    const ProgramMap& map = analysis.Map();
    std::set<std::int32_t> called;
    for (const ProgramMap::Jump& jump : map.Jumps())
        if (jump.keyword == crunched::Gosub && jump.target >= 0 && map.HasLine(jump.target))
            called.insert(jump.target);
    Json symbols = Json::array();
    for (std::size_t line = 0; line < analysis.LineCount(); ++line) {
        const std::optional<std::int32_t> number = analysis.NumberOf(line);
        if (!number) continue;
        const std::string_view text = analysis.Line(line);
        const bool subroutine = called.contains(*number) && analysis.LineOfNumber(*number) == line;
        if (!subroutine && !StartsWithComment(text.substr(ProgramLineOf(text)->text))) continue;
        std::string_view shown = text;
        while (!shown.empty() && (shown.front() == ' ' || shown.front() == '\t'))
            shown.remove_prefix(1);
        const TextRange range = document.RangeOf({line, 0, text.size()});
        symbols.push_back(
            {{"name", document.Charset().TextOf(shown.substr(0, LongestSymbolName))},
             {"detail", subroutine ? "GOSUB " + std::to_string(*number) : "section"},
             {"kind", subroutine ? FunctionSymbol : NamespaceSymbol},
             {"range", ToJson(range)},
             {"selectionRange", ToJson(document.RangeOf(analysis.NumberSpanOf(line)))}});
    }
    return symbols;
}

}  // namespace quillon
