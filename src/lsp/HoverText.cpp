#include "HoverText.h"

#include "Conversions.h"
#include "KeywordSyntax.h"
#include "keywords/ProgramCodes.h"
#include "program/ProgramLineStart.h"
#include "shared/AsciiText.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

namespace {

std::string TypeName(VariableType type) {
    switch (type) {
        case VariableType::String: return "string";
        case VariableType::Integer: return "integer";
        case VariableType::Single: return "single precision";
        case VariableType::Double: return "double precision";
        case VariableType::Unmarked: break;
    }
    return "unmarked";
}

// What the code before a constant's bytes makes of them.
std::string ConstantKind(unsigned char code) {
    if (code >= codes::FirstDigit && code <= codes::LastDigit)
        return "an integer 0-9, its own code";
    switch (code) {
        case codes::ByteConstant: return "an integer 10-255, one byte";
        case codes::WordConstant: return "an integer, two bytes low first";
        case codes::SingleConstant: return "a single, four bytes of BCD";
        case codes::DoubleConstant: return "a double, eight bytes of BCD";
        case codes::HexConstant: return "a hexadecimal integer, two bytes low first";
        case codes::OctalConstant: return "an octal integer, two bytes low first";
        default: return "kept as its characters";
    }
}

Json Markdown(const std::string& text, const TextRange& range) {
    return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", ToJson(range)}};
}

std::string Fenced(const std::string& text) {
    return "```\n" + text + "\n```";
}

}  // namespace

std::string StoredFormOf(std::string_view text, std::size_t at) {
    std::string crunched;
    std::vector<CrunchStep> steps;
    if (CrunchLine(text, crunched, steps).kind != CrunchFault::None) return {};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].text != at) continue;
        const std::size_t end = i + 1 < steps.size() ? steps[i + 1].bytes : crunched.size();
        std::string form;
        for (std::size_t b = steps[i].bytes; b < end; ++b) {
            const auto byte = static_cast<unsigned char>(crunched[b]);
            if (!form.empty()) form += ' ';
            form += HexDigits[byte >> 4];
            form += HexDigits[byte & 15];
        }
        if (form.empty()) return {};
        return form + " (" + ConstantKind(static_cast<unsigned char>(crunched[steps[i].bytes])) +
               ")";
    }
    return {};
}

Json HoverOf(OpenDocument& document, const CaretTarget& target) {
    const ListingAnalysis& analysis = document.Analysis();
    const TextRange range = document.RangeOf(target.span);
    const ListingCharset& charset = document.Charset();
    switch (target.kind) {
        case CaretTarget::Kind::Keyword: {
            const std::optional<KeywordSyntax> syntax = SyntaxOf(target.text);
            if (!syntax) return nullptr;
            return Markdown(
                Fenced(std::string(syntax->syntax)) + "\n" + std::string(syntax->summary), range);
        }
        case CaretTarget::Kind::Variable: {
            const ProgramMap& map = analysis.Map();
            const ProgramMap::Variable* variable = map.Find(target.variable);
            std::string text = "**" + map.NameText(target.variable) + "**, " +
                               (target.variable.array ? "an array of " : "a variable of ") +
                               TypeName(target.variable.type);
            if (variable != nullptr) {
                text += "\n\nwritten ";
                for (std::size_t i = 0; i < variable->spellings.size(); ++i)
                    text += (i == 0                                ? ""
                             : i + 1 == variable->spellings.size() ? " and "
                                                                   : ", ") +
                            variable->spellings[i].text;
                text += variable->spellings.size() > 1 ? ": one variable to MSX-BASIC" : "";
            }
            return Markdown(text, range);
        }
        case CaretTarget::Kind::Number: {
            const std::string_view line = analysis.Line(target.span.line);
            const std::optional<ProgramLineStart> start = ProgramLineOf(line);
            if (!start || target.span.begin < start->text) return nullptr;
            const std::string form =
                StoredFormOf(line.substr(start->text), target.span.begin - start->text);
            if (form.empty()) return nullptr;
            return Markdown("`" + target.text + "` is stored as `" +
                                form.substr(0, form.find(" (")) + "`" +
                                form.substr(form.find(" (")),
                            range);
        }
        case CaretTarget::Kind::Reference: {
            const std::optional<std::size_t> line = analysis.LineOfNumber(target.number);
            if (!line)
                return Markdown("line " + std::to_string(target.number) + " does not exist", range);
            return Markdown(Fenced(charset.TextOf(analysis.Line(*line))), range);
        }
        case CaretTarget::Kind::LineNumber: {
            std::string from;
            for (const std::int32_t source : analysis.Map().JumpsTo(target.number))
                from += (from.empty() ? "" : ", ") + std::to_string(source);
            return Markdown(
                "line " + std::to_string(target.number) +
                    (from.empty() ? ": no line jumps to it" : ": jumped to from " + from),
                range);
        }
        default: return nullptr;
    }
}

}  // namespace quillon
