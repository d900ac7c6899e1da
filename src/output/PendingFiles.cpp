#include "PendingFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace quillon {

namespace {

// A handler may only read what it finds: fixed slots, each complete before
// it is marked used. One writer at a time is all a program here has; a few
// slots leave room for a writer inside another.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    int dirFd = AT_FDCWD;
    char name[PATH_MAX] = {};
};
std::array<Slot, 4> slots;

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

void RemoveAndEnd(int signal) {
    for (Slot& slot : slots)
        if (slot.used != 0) ::unlinkat(slot.dirFd, slot.name, 0);
    // The action is the default again (SA_RESETHAND): the signal, raised
    // anew, ends the process as it would have, with its status.
    ::raise(signal);
}

}  // namespace

void RemovePendingFilesOnSignals() {
    for (const int signal : Signals) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int other : Signals) sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

PendingFile::PendingFile(int dirFd, const std::string& name) {
    if (name.size() >= PATH_MAX) return;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.used != 0) continue;
        slot.dirFd = dirFd;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.used = 1;
        slot_ = static_cast<int>(i);
        return;
    }
}

void PendingFile::Forget() {
    if (slot_ < 0) return;
    slots[static_cast<std::size_t>(slot_)].used = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot_ = -1;
}

}  // namespace quillon
