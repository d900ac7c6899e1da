#include "ListingLineSpans.h"

#include <algorithm>

#include "ReadableCrunch.h"
#include "WrittenVariable.h"
#include "decode/ProgramDecoder.h"
#include "shared/AsciiText.h"

namespace quillon {

namespace {

// Collects the reader's findings by their places in the crunched bytes.
struct SpanSink {
    std::vector<LineNumberRef> numbers;
    std::vector<NameRef> names;
    void LineNumber(const LineNumberRef& ref) { numbers.push_back(ref); }
    void Name(const NameRef& ref) { names.push_back(ref); }
    void Letters(const LetterRange&) {}
};

}  // namespace

ListingLineSpans SpansOfListingLine(std::string_view line) {
    ListingLineSpans spans;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    spans.start = ProgramLineOf(line);
    if (!spans.start) return spans;
    // The placeholder of an unnamed line pointer becomes a line number 0
    // and blanks, which the cruncher stores as a jump where one belongs.
    std::string text(line.substr(spans.start->text));
    std::vector<std::size_t> placeholders;
    for (std::size_t at = text.find(UnresolvedPointer); at != std::string::npos;
         at = text.find(UnresolvedPointer, at + UnresolvedPointer.size())) {
        text.replace(at, UnresolvedPointer.size(), UnresolvedPointer.size(), ' ');
        text[at] = '0';
        placeholders.push_back(at);
    }
    std::string crunched;
    std::vector<CrunchStep> steps;
    std::vector<CrunchFault> faults;
    SpanSink sink;
    ReadCrunchedText(text, false, crunched, faults, sink, &steps);

    // The text from the step that wrote a byte to the one after it.
    const std::size_t offset = spans.start->text;
    auto textAt = [&](std::uint32_t bytes) -> std::size_t {
        const auto step = std::lower_bound(
            steps.begin(), steps.end(), bytes,
            [](const CrunchStep& s, std::uint32_t wanted) { return s.bytes < wanted; });
        return step == steps.end() ? text.size() : step->text;
    };
    for (const LineNumberRef& ref : sink.numbers) {
        ListingLineSpans::Jump jump;
        jump.ref = ref;
        const std::size_t begin = textAt(ref.at);
        std::size_t end = textAt(ref.at + 3);
        if (std::find(placeholders.begin(), placeholders.end(), begin) != placeholders.end()) {
            jump.ref.pointer = true;
            end = begin + UnresolvedPointer.size();
        }
        jump.begin = offset + begin;
        jump.end = offset + end;
        spans.jumps.push_back(jump);
    }
    for (const CrunchFault& fault : faults) {
        if (fault.kind != CrunchFault::LineNumberTooLarge) continue;
        ListingLineSpans::Jump jump;
        jump.begin = offset + fault.begin;
        jump.end = offset + fault.end;
        jump.refused =
            WrittenLineNumber(std::string_view(text).substr(fault.begin, fault.end - fault.begin));
        spans.jumps.push_back(std::move(jump));
    }
    for (const NameRef& ref : sink.names) {
        ListingLineSpans::Name name;
        name.begin = offset + textAt(ref.at);
        name.end = offset + textAt(ref.end);
        name.written = WrittenVariable(ref);
        for (std::uint32_t i = 0; i < ref.length; ++i) name.spelling += AsciiUpper(ref.name[i]);
        spans.names.push_back(std::move(name));
    }
    return spans;
}

}  // namespace quillon
