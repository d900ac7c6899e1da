#include "LineReader.h"

#include <cstring>

namespace quillon {

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (source_.pos_ == source_.end_ && !source_.Refill()) return false;
    for (;;) {
        const unsigned char* start = source_.pos_;
        const auto left = static_cast<std::size_t>(source_.end_ - start);
        const void* lf = std::memchr(start, '\n', left);
        const unsigned char* stop = lf ? static_cast<const unsigned char*>(lf) : source_.end_;
        if (const void* nul = std::memchr(start, 0, static_cast<std::size_t>(stop - start)))
            stop = static_cast<const unsigned char*>(nul);
        for (const unsigned char* p = start; p != stop;) {
            const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(stop - p));
            const unsigned char* runEnd = cr ? static_cast<const unsigned char*>(cr) : stop;
            line.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(runEnd - p));
            p = cr ? runEnd + 1 : stop;
        }
        if (stop != source_.end_) {
            source_.pos_ = stop + 1;
            return true;
        }
        source_.pos_ = stop;
        if (!source_.Refill()) return true;  // the last line, without an end byte
    }
}

}  // namespace quillon
