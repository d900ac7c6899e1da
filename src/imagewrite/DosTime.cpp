#include "DosTime.h"

#include <algorithm>
#include <ctime>

namespace quillon::imagewrite {

DosTime DosTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    DosTime out;
    if (::localtime_r(&now, &local) == nullptr) return out;
    out.year = local.tm_year + 1900;
    if (out.year < 1980) return out;
    if (out.year > 2107) {
        out.year = 2107;
        out.month = 12;
        out.day = 31;
        out.hour = 23;
        out.minute = 59;
        out.second = 58;
        return out;
    }
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = std::min(local.tm_sec, 59);
    return out;
}

}  // namespace quillon::imagewrite
