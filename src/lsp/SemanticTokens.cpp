#include "SemanticTokens.h"

#include <algorithm>
#include <array>

#include "keywords/Vocabulary.h"
#include "shared/AsciiText.h"

namespace quillon {

namespace {

enum TokenType : int { Keyword, Function, Number, String, Comment, Variable, LineNumber };
constexpr std::array<const char*, 7> TokenTypes = {"keyword", "function", "number", "string",
                                                   "comment", "variable", "label"};

// The functions whose codes are among the one-byte keywords.
constexpr std::array<std::string_view, 14> KeywordFunctions = {
    "INSTR", "STRING$", "VARPTR", "USR",   "FN",     "TAB(", "SPC(",
    "ATTR$", "DSKI$",   "INKEY$", "POINT", "CSRLIN", "ERL",  "ERR"};

bool IsFunction(std::string_view name) {
    return std::find(FunctionNames.begin(), FunctionNames.end(), name) != FunctionNames.end() ||
           std::find(KeywordFunctions.begin(), KeywordFunctions.end(), name) !=
               KeywordFunctions.end();
}

struct Token {
    std::size_t begin;
    std::size_t end;
    int type;
};

}  // namespace

Json SemanticTokenLegend() {
    return {{"tokenTypes", TokenTypes}, {"tokenModifiers", Json::array()}};
}

std::string SemanticTokensOf(OpenDocument& document, const LineClassifier& classifier,
                             std::size_t firstLine, std::size_t endLine) {
    const ListingAnalysis& analysis = document.Analysis();
    std::string data = R"({"data":[)";
    const std::size_t first = data.size();
    auto add = [&data, first](std::uint32_t value) {
        if (data.size() > first) data += ',';
        data += std::to_string(value);
    };
    std::vector<KindSpan> kinds;
    std::vector<Token> tokens;
    std::uint32_t lastLine = 0;
    std::uint32_t lastStart = 0;
    for (std::size_t line = firstLine; line < std::min(endLine, analysis.LineCount()); ++line) {
        const std::string_view text = analysis.Line(line);
        if (text.empty()) continue;
        classifier.Classify(text, kinds);
        const ListingLineSpans spans = analysis.ReadSpans(line);
        tokens.clear();
        for (const KindSpan& kind : kinds) {
            const std::size_t begin = kind.start;
            const std::size_t end = begin + kind.length;
            int type = Keyword;
            switch (kind.kind) {
                case TextKind::LineNumber: type = LineNumber; break;
                case TextKind::String: type = String; break;
                case TextKind::Comment: type = Comment; break;
                case TextKind::Number: type = Number; break;
                case TextKind::Keyword: {
                    type = IsFunction(AsciiUpper(text.substr(begin, kind.length))) ? Function
                                                                                   : Keyword;
                    break;
                }
            }
            // The number after GOTO and the like names a line.
            for (const ListingLineSpans::Jump& jump : spans.jumps)
                if (type == Number && jump.begin == begin) type = LineNumber;
            tokens.push_back({begin, end, type});
        }
        for (const ListingLineSpans::Name& name : spans.names)
            tokens.push_back({name.begin, name.end, Variable});
        std::sort(tokens.begin(), tokens.end(),
                  [](const Token& a, const Token& b) { return a.begin < b.begin; });
        std::size_t covered = 0;
        for (const Token& token : tokens) {
            if (token.begin < covered || token.end <= token.begin) continue;
            covered = token.end;
            const TextPosition start = document.PositionOf(line, token.begin);
            const TextPosition end = document.PositionOf(line, token.end);
            add(start.line - lastLine);
            add(start.line == lastLine ? start.character - lastStart : start.character);
            add(end.character - start.character);
            add(static_cast<std::uint32_t>(token.type));
            add(0);
            lastLine = start.line;
            lastStart = start.character;
        }
    }
    return data + "]}";
}

}  // namespace quillon
