#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The line numbers of one keyword's reference list ("10,20,150"), one item
// per line as the reference list box shows them, read where the list is: a
// keyword used on millions of lines gets no string per line. The items are
// SplitReferenceList's.
class ReferenceLines {
  public:
    // The items of refs, which must stay unchanged until the next Show or Clear.
    void Show(const std::string& refs);
    void Clear();

    std::size_t Count() const { return starts_.size(); }
    // The item's text, the line number as the reference list holds it.
    std::string_view Text(std::size_t item) const;
    // The item's line number; 0 for an item that is none ("" or "-5").
    std::uint32_t Number(std::size_t item) const;
    // The first item whose text is text.
    std::optional<std::size_t> Find(std::string_view text) const;

  private:
    const std::string* refs_ = nullptr;
    // Where each item starts; it ends at the next comma or at the end.
    std::vector<std::size_t> starts_;
};

// Where a step through the lines of a keyword goes: the item, and whether
// it went round from one end of the list to the other.
struct ReferenceStep {
    std::size_t item;
    bool wrapped;
};

// The item a step of +1 (the next line) or -1 (the one before) goes to from
// the chosen item. With none chosen it is the nearest line from the caret's
// line on, in the direction of the step, the caret's line itself included;
// the first or the last item when the caret is on no numbered line. Past
// either end the step goes on from the other. Nothing when there are no items.
std::optional<ReferenceStep> StepThroughReferences(const ReferenceLines& lines,
                                                   std::optional<std::size_t> chosen, int step,
                                                   std::optional<std::uint32_t> caretLine);

}  // namespace quillon
