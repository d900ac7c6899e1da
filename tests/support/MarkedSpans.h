#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "colouring/LineColouring.h"

namespace quillon::test {

// The line with each span of classifier bracketed and marked by its kind
// (n line number, k keyword, s string, c comment, d number): "{n10} {kPRINT}".
inline std::string Marked(const LineClassifier& classifier, std::string_view line) {
    std::vector<KindSpan> spans;
    classifier.Classify(line, spans);
    std::string marked;
    std::size_t at = 0;
    for (const KindSpan& span : spans) {
        EXPECT_GE(span.start, at) << "spans in order, not overlapping: " << line;
        EXPECT_GT(span.length, 0u) << line;
        marked.append(line.substr(at, span.start - at));
        marked += '{';
        marked += "nkscd"[static_cast<int>(span.kind)];
        marked.append(line.substr(span.start, span.length));
        marked += '}';
        at = span.start + span.length;
    }
    EXPECT_LE(at, line.size()) << line;
    marked.append(line.substr(at));
    return marked;
}

}  // namespace quillon::test
