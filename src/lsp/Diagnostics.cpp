#include "Diagnostics.h"

#include <cstdio>

#include "Conversions.h"

namespace quillon {

namespace {

std::string CodePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

Json DiagnosticsOf(OpenDocument& document) {
    Json diagnostics = Json::array();
    for (const ListingDiagnostic& diagnostic : document.Analysis().Diagnostics())
        diagnostics.push_back({{"range", ToJson(document.RangeOf(diagnostic.span))},
                               {"severity", static_cast<int>(diagnostic.severity)},
                               {"source", "quillon"},
                               {"message", diagnostic.message}});
    const std::string set(Describe(document.Charset().Set()).description);
    for (const ListingCharset::Undrawn& undrawn : document.Undrawn()) {
        TextRange range;
        range.start = document.Text().PositionOf(undrawn.offset);
        range.end = range.start;
        range.end.character += undrawn.character > 0xFFFF ? 2 : 1;
        diagnostics.push_back(
            {{"range", ToJson(range)},
             {"severity", static_cast<int>(ListingDiagnostic::Severity::Warning)},
             {"source", "quillon"},
             {"message", CodePoint(undrawn.character) + " is drawn by no code of the " + set +
                             " character set: it is read as a blank"}});
    }
    return diagnostics;
}

}  // namespace quillon
