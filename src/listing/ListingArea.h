#pragma once

#include <cstddef>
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
    // Adds line and the LF that ends it.
    virtual void AppendLine(std::string_view line) {
        Append(line);
        Append("\n");
    }
    virtual void SetText(std::string_view text) = 0;
    // The whole text into to, whose storage is reused where it suffices: a
    // long listing is then copied without a second allocation of its size.
    virtual void CopyText(std::string& to) const = 0;
    // Gives the whole text to to, which becomes the one copy: an area that
    // can part with its storage leaves itself empty. The default copies.
    virtual void HandOverText(std::string& to) { CopyText(to); }
    // The size the text is about to reach, so that it need not grow step by
    // step: a hint, which an area may ignore.
    virtual void Reserve(std::size_t /*bytes*/) {}
    std::string Text() const {
        std::string text;
        CopyText(text);
        return text;
    }
};

class StringListingArea : public ListingArea {
  public:
    void Append(std::string_view lines) override { text.append(lines); }
    void AppendLine(std::string_view line) override {
        text.append(line);
        text.push_back('\n');
    }
    void SetText(std::string_view newText) override { text.assign(newText); }
    void CopyText(std::string& to) const override { to.assign(text); }
    // Swapped rather than moved: the storage of to's previous text stays
    // here, so that the next load writes into pages already in use.
    void HandOverText(std::string& to) override {
        text.swap(to);
        text.clear();
    }
    void Reserve(std::size_t bytes) override;

    std::string text;
};

// An area that keeps nothing, for a load whose listing nobody reads (the
// lister's --xref and --stats).
class NullListingArea : public ListingArea {
  public:
    void Append(std::string_view /*lines*/) override {}
    void AppendLine(std::string_view /*line*/) override {}
    void SetText(std::string_view /*text*/) override {}
    void CopyText(std::string& to) const override { to.clear(); }
};

}  // namespace quillon
