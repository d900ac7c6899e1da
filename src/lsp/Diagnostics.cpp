#include "Diagnostics.h"

#include <cstdio>

#include "JsonRpc.h"

namespace quillon {

namespace {

std::string CodePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

void Append(std::string& out, bool first, const TextRange& range,
            ListingDiagnostic::Severity severity, const std::string& message) {
    char text[160];
    std::snprintf(text, sizeof text,
                  R"({"range":{"start":{"line":%u,"character":%u},"end":{"line":%u,)"
                  R"("character":%u}},"severity":%d,"source":"quillon","message":)",
                  range.start.line, range.start.character, range.end.line, range.end.character,
                  static_cast<int>(severity));
    if (!first) out += ',';
    out += text;
    out += Serialized(message);
    out += '}';
}

// A tokenized program starts with 0xFF, which an editor shows as U+FFFD (no
// UTF-8) or as y with diaeresis (Latin-1): its bytes are no listing, and
// every line of them would be refused.
bool IsTokenizedProgram(std::string_view text) {
    return text.starts_with("\xEF\xBF\xBD") || text.starts_with("\xC3\xBF");
}

}  // namespace

void AppendDiagnostics(OpenDocument& document, std::string& out) {
    out += '[';
    bool first = true;
    if (IsTokenizedProgram(document.Text().Text())) {
        Append(out, first, {{0, 0}, {0, 1}}, ListingDiagnostic::Severity::Warning,
               "a tokenized MSX-BASIC program, not an ASCII listing: quillon-list lists it "
               "as one");
        out += ']';
        return;
    }
    const ListingDiagnostics diagnostics = document.Analysis().Diagnostics();
    for (const ListingDiagnostic& diagnostic : diagnostics.items) {
        Append(out, first, document.RangeOf(diagnostic.span), diagnostic.severity,
               diagnostics.Message(diagnostic));
        first = false;
    }
    const std::string set(Describe(document.Charset().Set()).description);
    for (const ListingCharset::Undrawn& undrawn : document.Undrawn()) {
        TextRange range;
        range.start = document.Text().PositionOf(undrawn.offset);
        range.end = range.start;
        range.end.character += undrawn.character > 0xFFFF ? 2 : 1;
        Append(out, first, range, ListingDiagnostic::Severity::Warning,
               CodePoint(undrawn.character) + " is drawn by no code of the " + set +
                   " character set: it is read as a blank");
        first = false;
    }
    out += ']';
}

}  // namespace quillon
