#pragma once

#include <cstdint>

namespace quillon::imagewrite {

// The date and time a directory entry holds: 1980 to 2107, seconds in steps of two.
struct DosTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    std::uint32_t TimeWord() const {
        return static_cast<std::uint32_t>(hour << 11 | minute << 5 | second / 2);
    }
    std::uint32_t DateWord() const {
        return static_cast<std::uint32_t>((year - 1980) << 9 | month << 5 | day);
    }
};

// The local time now, as MSX-DOS stamps a file it writes (its clock is set
// to local time); a year outside what an entry holds becomes its first or last.
DosTime DosTimeNow();

}  // namespace quillon::imagewrite
