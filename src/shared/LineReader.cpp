#include "LineReader.h"

#include <cstring>

namespace quillon {

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (!source_.HasMore()) return false;
    // The last line may end with the data instead of an end byte.
    source_.ReadThrough([this, &line](const unsigned char* begin, const unsigned char* end) {
        const std::int64_t here = source_.Offset();  // where begin stands
        if (here >= lfSearchedTo_) {
            const void* lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
            lfAt_ = lf ? here + (static_cast<const unsigned char*>(lf) - begin) : -1;
            lfSearchedTo_ = lf ? lfAt_ + 1 : here + (end - begin);
        }
        const unsigned char* stop = lfAt_ >= here ? begin + (lfAt_ - here) : end;
        if (const void* nul = std::memchr(begin, 0, static_cast<std::size_t>(stop - begin)))
            stop = static_cast<const unsigned char*>(nul);
        for (const unsigned char* p = begin; p != stop;) {
            const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(stop - p));
            const unsigned char* runEnd = cr ? static_cast<const unsigned char*>(cr) : stop;
            line.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(runEnd - p));
            p = cr ? runEnd + 1 : stop;
        }
        return stop;
    });
    return true;
}

}  // namespace quillon
