#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "keywords/KeywordMatcher.h"
#include "keywords/KeywordModel.h"

namespace quillon {

// What a stretch of a listing line is, for showing it in colour.
enum class TextKind : std::uint8_t { LineNumber, Keyword, String, Comment, Number };

struct KindSpan {
    std::uint32_t start;  // byte offset in the line
    std::uint32_t length;
    TextKind kind;
};

// Tells the parts of one listing line apart, for its colours.
class LineClassifier {
  public:
    virtual ~LineClassifier() = default;
    // The spans of line (without its LF), in order and not overlapping;
    // what is in none is plain. spans is emptied first.
    virtual void Classify(std::string_view line, std::vector<KindSpan>& spans) const = 0;
};

// Tells the parts of one listing line apart by the rules the ASCII scanner
// finds keywords with, so that a tokenized program and its ASCII listing,
// which have the same lines, look the same:
//   - the leading digits are the line number;
//   - a keyword or function name is found wherever the scanner finds one
//     (no word boundaries, so SCORE shows OR), except the operators, whose
//     names are signs;
//   - double quotes delimit strings; a string left open runs to the end;
//   - an apostrophe outside a string, or REM, makes the rest a comment;
//   - DATA items are plain text up to a colon outside a string, strings
//     among them excepted;
//   - numeric constants: decimal numbers with a fraction, an exponent (E or
//     D) and a type sign (! # %), and &H, &O and &B numbers, where they do
//     not continue a variable name (the 1 of A1 is a name's).
class ScannerLineClassifier : public LineClassifier {
  public:
    explicit ScannerLineClassifier(const KeywordModel& model);

    void Classify(std::string_view line, std::vector<KindSpan>& spans) const override;

  private:
    KeywordMatcher matcher_;
    const KeywordModel& model_;
};

}  // namespace quillon
