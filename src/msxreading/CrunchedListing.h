#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keywords/KeywordModel.h"

namespace quillon {

// An ASCII listing read as MSX-BASIC's LOAD reads it: each line's text
// crunched as its cruncher stores a typed line, the lines held in number
// order, a number that comes again replacing the earlier line, a number with
// nothing after it deleting it, and an end-of-file mark 26 at a line's start
// ending the listing. Lower-case and indented lines are the lines they are
// to MSX-BASIC, and a line without a number is no program line. Its
// cross-reference is the one of the program it makes, keyword for keyword.
class CrunchedListing {
  public:
    // The next line of the listing, as it is read: every line, the
    // end-of-file marks and the empty ones among them.
    void Line(std::string_view line);

    // Records the keywords of the program the lines make, in line order, as
    // the decoder records those of the same program tokenized.
    void RecordReferences(KeywordModel& keywords) const;

    // A line MSX-BASIC would not take: its keywords are not listed.
    struct UnreadLine {
        std::int64_t fileLine = 0;  // counted from 1
        std::string why;
    };
    // The first of them, and how many there are.
    const UnreadLine& FirstUnread() const { return firstUnread_; }
    std::int64_t UnreadCount() const { return unread_; }

  private:
    void Unread(std::string why);

    std::int64_t fileLine_ = 0;
    bool ended_ = false;
    // By line number: its crunched text, empty for none (a program line
    // always holds at least one byte).
    std::vector<std::string> lines_;
    std::string crunched_;
    UnreadLine firstUnread_;
    std::int64_t unread_ = 0;
};

}  // namespace quillon
