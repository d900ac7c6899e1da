#include "LineReader.h"

#include <cstring>

namespace quillon {

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (source_.pos_ == source_.end_ && !source_.Refill()) return false;
    for (;;) {
        const unsigned char* start = source_.pos_;
        const unsigned char* stop = start;
        while (stop != source_.end_ && *stop != '\n' && *stop != 0) ++stop;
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
