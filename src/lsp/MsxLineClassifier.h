#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "colouring/LineColouring.h"
#include "keywords/KeywordModel.h"

namespace quillon {

// The viewer's colouring of a listing line, read as MSX-BASIC reads a typed
// line: keywords in either letter case (its cruncher upper-cases them), and
// blanks before the line number, which it passes over.
class MsxLineClassifier {
  public:
    MsxLineClassifier();
    MsxLineClassifier(const MsxLineClassifier&) = delete;
    MsxLineClassifier& operator=(const MsxLineClassifier&) = delete;

    // As LineClassifier::Classify, the spans' places in line itself.
    void Classify(std::string_view line, std::vector<KindSpan>& spans) const;

  private:
    KeywordModel model_;
    ScannerLineClassifier classifier_;
    mutable std::string upper_;
};

}  // namespace quillon
