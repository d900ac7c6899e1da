#include "CaretTarget.h"

#include "shared/AsciiText.h"

namespace quillon {

namespace {

bool Covers(std::size_t begin, std::size_t end, std::size_t byte) {
    return begin <= byte && byte <= end && begin < end;
}

}  // namespace

CaretTarget TargetAt(OpenDocument& document, const LineClassifier& classifier,
                     TextPosition position) {
    CaretTarget target;
    const ListingAnalysis& analysis = document.Analysis();
    if (position.line >= analysis.LineCount()) return target;
    const std::size_t line = position.line;
    const std::size_t byte = document.ByteOf(position);
    const std::string_view text = analysis.Line(line);
    auto take = [&](CaretTarget::Kind kind, std::size_t begin, std::size_t end) {
        target.kind = kind;
        target.span = {line, begin, end};
        target.text = text.substr(begin, end - begin);
    };
    if (const std::optional<std::int32_t> number = analysis.NumberOf(line)) {
        const LineSpan span = analysis.NumberSpanOf(line);
        if (Covers(span.begin, span.end, byte)) {
            take(CaretTarget::Kind::LineNumber, span.begin, span.end);
            target.number = *number;
            return target;
        }
    }
    const ListingLineSpans& spans = analysis.SpansOf(line);
    for (const ListingLineSpans::Jump& jump : spans.jumps)
        if (Covers(jump.begin, jump.end, byte) && !jump.ref.pointer) {
            take(CaretTarget::Kind::Reference, jump.begin, jump.end);
            target.number = jump.ref.value;
            return target;
        }
    for (const ListingLineSpans::Name& name : spans.names)
        if (Covers(name.begin, name.end, byte)) {
            take(CaretTarget::Kind::Variable, name.begin, name.end);
            target.variable = analysis.Map().Resolved(name.written);
            return target;
        }
    std::vector<KindSpan> kinds;
    classifier.Classify(text, kinds);
    for (const KindSpan& kind : kinds) {
        if (!Covers(kind.start, kind.start + kind.length, byte)) continue;
        switch (kind.kind) {
            case TextKind::Keyword:
                take(CaretTarget::Kind::Keyword, kind.start, kind.start + kind.length);
                break;
            case TextKind::Number:
                take(CaretTarget::Kind::Number, kind.start, kind.start + kind.length);
                break;
            case TextKind::String:
                take(CaretTarget::Kind::String, kind.start, kind.start + kind.length);
                break;
            case TextKind::Comment:
                take(CaretTarget::Kind::Comment, kind.start, kind.start + kind.length);
                break;
            case TextKind::LineNumber: break;
        }
        if (target.kind == CaretTarget::Kind::Keyword) target.text = AsciiUpper(target.text);
        if (target.kind != CaretTarget::Kind::None) break;
    }
    return target;
}

}  // namespace quillon
