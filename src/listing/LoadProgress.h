#pragma once

#include <cstdint>
#include <functional>

namespace quillon {

// Tells the caller of a long load how far it has come, every Step bytes
// read, and learns whether to go on. The loaders ask once per line, which
// costs a comparison.
class LoadProgress {
  public:
    // Given the bytes read so far; false asks the load to stop.
    using Callback = std::function<bool(std::int64_t bytesRead)>;
    static constexpr std::int64_t Step = 1 << 20;

    LoadProgress() = default;
    explicit LoadProgress(const Callback& callback) : callback_(callback ? &callback : nullptr) {}

    // True when there is a callback to report to.
    bool Reports() const { return callback_ != nullptr; }
    // True when GoOn(bytesRead) would ask the callback: a loader that holds
    // back finished lines hands them over first.
    bool Due(std::int64_t bytesRead) const { return callback_ != nullptr && bytesRead >= next_; }
    // False once the callback has asked to stop.
    bool GoOn(std::int64_t bytesRead) {
        if (bytesRead < next_ || callback_ == nullptr) return true;
        next_ = bytesRead + Step;
        return (*callback_)(bytesRead);
    }

  private:
    const Callback* callback_ = nullptr;
    std::int64_t next_ = 0;
};

}  // namespace quillon
