#include "AsciiListingWriter.h"

namespace quillon {

std::string AsciiListingBytes(std::string_view listingText) {
    std::string out;
    out.reserve(listingText.size() + listingText.size() / 16);
    std::size_t start = 0;
    for (std::size_t lf = listingText.find('\n'); lf != std::string_view::npos;
         lf = listingText.find('\n', start)) {
        out.append(listingText.substr(start, lf - start));
        out.append("\r\n");
        start = lf + 1;
    }
    return out;
}

}  // namespace quillon
