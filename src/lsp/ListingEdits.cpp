#include "ListingEdits.h"

#include "Conversions.h"
#include "Navigation.h"
#include "keywords/ProgramCodes.h"
#include "load/MsxListing.h"
#include "renumber/ProgramRenumber.h"
#include "shared/AsciiText.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

Json EditOf(const TextRange& range, const std::string& text) {
    return {{"range", ToJson(range)}, {"newText", text}};
}

Json WorkspaceEdit(const std::string& uri, Json edits) {
    return {{"changes", {{uri, std::move(edits)}}}};
}

// The renumberer's edits of the listing's bytes as the editor's.
Json EditsOf(OpenDocument& document, const std::vector<RenumberEdit>& renumbered) {
    const ListingAnalysis& analysis = document.Analysis();
    Json edits = Json::array();
    for (const RenumberEdit& edit : renumbered) {
        const auto [line, byte] = analysis.LineAndByteOf(edit.at);
        const auto [endLine, endByte] = analysis.LineAndByteOf(edit.at + edit.length);
        edits.push_back(
            EditOf({document.PositionOf(line, byte), document.PositionOf(endLine, endByte)},
                   document.Charset().TextOf(edit.text)));
    }
    return edits;
}

// The variable a new name makes, or why MSX-BASIC would not read it as one.
VariableName NewVariable(const ListingAnalysis& analysis, const CaretTarget& target,
                         const std::string& newName) {
    const bool plain = !newName.empty() && IsLetter(newName.front()) &&
                       std::all_of(newName.begin(), newName.end(),
                                   [](char c) { return IsLetter(c) || IsDigit(c); });
    if (!plain)
        throw RequestFailure(RpcError::RequestFailed,
                             "\"" + newName +
                                 "\" is no variable name: a letter, then letters and digits, "
                                 "without a type mark");
    // MSX-BASIC finds keywords inside names: SCORE is read as SC OR E.
    const ListingLineSpans read = SpansOfListingLine("1 " + newName + "=0");
    if (read.names.size() != 1 || read.names[0].spelling != AsciiUpper(newName))
        throw RequestFailure(RpcError::RequestFailed,
                             newName + " holds a keyword: MSX-BASIC would not read it as one name");
    VariableName name = target.variable;
    name.first = AsciiUpper(newName[0]);
    name.second = newName.size() > 1 ? AsciiUpper(newName[1]) : '\0';
    if (!(name == target.variable) && analysis.Map().Find(name) != nullptr)
        throw RequestFailure(RpcError::RequestFailed,
                             newName + " is the program's variable " +
                                 analysis.Map().NameText(name) +
                                 " to MSX-BASIC, which tells names by their first two characters");
    return name;
}

}  // namespace

Json RenameRangeOf(OpenDocument& document, const CaretTarget& target) {
    switch (target.kind) {
        case CaretTarget::Kind::Variable:
        case CaretTarget::Kind::LineNumber:
        case CaretTarget::Kind::Reference: {
            LineSpan span = target.span;
            // A variable's type mark stays: the name before it is renamed.
            if (target.kind == CaretTarget::Kind::Variable && span.end > span.begin &&
                crunched::IsTypeMark(static_cast<unsigned char>(target.text.back())))
                --span.end;
            return {{"range", ToJson(document.RangeOf(span))},
                    {"placeholder",
                     document.Charset().TextOf(document.Analysis().Line(span.line).substr(
                         span.begin, span.end - span.begin))}};
        }
        default:
            throw RequestFailure(RpcError::RequestFailed,
                                 "only a variable or a line number can be renamed");
    }
}

Json RenameOf(OpenDocument& document, const std::string& uri, const CaretTarget& target,
              const std::string& newName) {
    const ListingAnalysis& analysis = document.Analysis();
    if (target.kind == CaretTarget::Kind::Variable) {
        NewVariable(analysis, target, newName);
        Json edits = Json::array();
        for (LineSpan use : UsesOf(analysis, target, true)) {
            const std::string_view written =
                analysis.Line(use.line).substr(use.begin, use.end - use.begin);
            if (!written.empty() &&
                crunched::IsTypeMark(static_cast<unsigned char>(written.back())))
                --use.end;
            edits.push_back(EditOf(document.RangeOf(use), newName));
        }
        return WorkspaceEdit(uri, std::move(edits));
    }
    if (target.kind != CaretTarget::Kind::LineNumber && target.kind != CaretTarget::Kind::Reference)
        throw RequestFailure(RpcError::RequestFailed,
                             "only a variable or a line number can be renamed");
    if (newName.empty() || newName.size() > 5 ||
        !std::all_of(newName.begin(), newName.end(), IsDigit))
        throw RequestFailure(RpcError::RequestFailed, "\"" + newName +
                                                          "\" is no line number: 0 to " +
                                                          std::to_string(codes::HighestLineNumber));
    const RenumberResult renamed =
        RenameLine(analysis.Bytes(), ProgramKind::Ascii, target.number, std::stoi(newName));
    if (!renamed.Renumbered()) throw RequestFailure(RpcError::RequestFailed, renamed.message);
    return WorkspaceEdit(uri, EditsOf(document, renamed.edits));
}

Json FormattingOf(OpenDocument& document) {
    const ListingAnalysis& analysis = document.Analysis();
    const TokenizeResult tokenized = TokenizeListing(analysis.Bytes());
    if (!tokenized.Tokenized())
        throw RequestFailure(RpcError::RequestFailed,
                             "MSX-BASIC would not load the listing: " + tokenized.Message());
    std::string error;
    const std::optional<std::string> msx =
        MsxListingOf(ByteSource::Memory(tokenized.program), error);
    if (!msx) throw RequestFailure(RpcError::InternalError, error);
    std::string listed = document.Charset().TextOf(*msx);
    // The listing keeps the line ends it has.
    const std::string& text = document.Text().Text();
    if (text.find("\r\n") != std::string::npos) {
        std::string crlf;
        crlf.reserve(listed.size() + listed.size() / 16);
        for (const char c : listed) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        listed = std::move(crlf);
    }
    if (listed == text) return Json::array();
    const TextRange whole{{0, 0}, document.Text().PositionOf(text.size())};
    return Json::array({EditOf(whole, listed)});
}

Json CodeActionsOf(OpenDocument& document, const std::string& uri) {
    Json actions = Json::array();
    const RenumberResult renumbered =
        RenumberProgram(document.Analysis().Bytes(), ProgramKind::Ascii, RenumberRequest{});
    if (!renumbered.Renumbered() || renumbered.edits.empty()) return actions;
    std::string title = "Renumber program";
    if (!renumbered.warnings.empty())
        title += " (" + renumbered.warnings.front().text +
                 (renumbered.warnings.size() > 1 ? ", and more" : "") + ")";
    actions.push_back({{"title", title},
                       {"kind", "source"},
                       {"edit", WorkspaceEdit(uri, EditsOf(document, renumbered.edits))}});
    return actions;
}

}  // namespace quillon
