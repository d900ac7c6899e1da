#pragma once

#include "CrunchedLine.h"
#include "colouring/LineColouring.h"

namespace quillon {

// Tells the parts of a line of an ASCII listing apart as MSX-BASIC reads
// it: from the bytes its cruncher stores, so that a keyword is one where it
// stores a keyword's code (in any letter case; inside a name that holds one
// too, as MSX-BASIC reads it), a number one where it stores a constant, and the line number the
// one it files the line under, after any blanks. A line it would not store
// shows only its number, or nothing.
class CrunchedLineClassifier : public LineClassifier {
  public:
    void Classify(std::string_view line, std::vector<KindSpan>& spans) const override;

  private:
    mutable CrunchedLine crunched_;
};

}  // namespace quillon
