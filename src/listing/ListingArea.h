#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The listing text as the loaders see it. The window implements it over its
// text pane; the command-line lister and the tests over a plain string.
class ListingArea {
  public:
    virtual ~ListingArea() = default;
    // Adds finished lines (each ended by LF) at the end.
    virtual void Append(std::string_view lines) = 0;
    virtual void SetText(std::string_view text) = 0;
    // The whole text into to, whose storage is reused where it suffices: a
    // long listing is then copied without a second allocation of its size.
    virtual void CopyText(std::string& to) const = 0;
    std::string Text() const {
        std::string text;
        CopyText(text);
        return text;
    }
};

class StringListingArea : public ListingArea {
  public:
    void Append(std::string_view lines) override { text.append(lines); }
    void SetText(std::string_view newText) override { text.assign(newText); }
    void CopyText(std::string& to) const override { to.assign(text); }

    std::string text;
};

}  // namespace quillon
