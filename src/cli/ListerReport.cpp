#include "ListerReport.h"

#include <algorithm>

#include "images/MemberNames.h"

namespace quillon {

void ListerReport::Warn(std::string_view name, std::string_view message) {
    WarnLine(std::string(name).append(": ").append(message));
}

void ListerReport::Fail(std::string_view name, std::string_view message, int status) {
    Warn(name, message);
    AtLeast(status);
}

void ListerReport::WarnLine(std::string_view message) {
    Write("quillon-list: " + PrintableName(message) + "\n");
}

void ListerReport::FailLine(std::string_view message, int status) {
    WarnLine(message);
    AtLeast(status);
}

void ListerReport::WarnAll(std::string_view name, const std::vector<std::string>& notices) {
    for (const std::string& notice : notices) Warn(name, notice);
}

void ListerReport::AtLeast(int status) {
    status_ = std::max(status_, status);
}

void ListerReport::Write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), err_);
}

}  // namespace quillon
