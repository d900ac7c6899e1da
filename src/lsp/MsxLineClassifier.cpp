#include "MsxLineClassifier.h"

#include "shared/AsciiText.h"

namespace quillon {

namespace {

KeywordModel& Built(KeywordModel& model) {
    model.BuildKeywordTables();
    return model;
}

}  // namespace

MsxLineClassifier::MsxLineClassifier() : classifier_(Built(model_)) {}

void MsxLineClassifier::Classify(std::string_view line, std::vector<KindSpan>& spans) const {
    std::size_t indent = 0;
    while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
    upper_.assign(line.substr(indent));
    for (char& c : upper_) c = AsciiUpper(c);
    classifier_.Classify(upper_, spans);
    for (KindSpan& span : spans) span.start += static_cast<std::uint32_t>(indent);
}

}  // namespace quillon
