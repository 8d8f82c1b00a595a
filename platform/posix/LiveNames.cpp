#include "platform/posix/LiveNames.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

#include "engine/RecodeFile.h"

namespace velmora::posix {
namespace {

// The temporary files of a batch, then a spare backup name and a copy.
constexpr std::size_t kSlots = kBatchFiles + 8;

// folder is set last and cleared first, so a handler that interrupts the thread that
// changes a slot sees it either whole or empty.
struct Slot {
    std::atomic<int> folder{-1};
    char name[NAME_MAX + 1] = {};
};
std::array<Slot, kSlots> slots;

sigset_t StoppingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

bool Holds(const Slot& slot, int folder, std::string_view name) {
    return slot.folder.load() == folder && name == slot.name;
}

}  // namespace

void AddLiveName(int folder, std::string_view name) {
    if (name.size() > NAME_MAX) return;
    const HeldSignals held;
    for (Slot& slot : slots) {
        if (slot.folder.load() != -1) continue;
        std::memcpy(slot.name, name.data(), name.size());
        slot.name[name.size()] = '\0';
        slot.folder.store(folder);
        return;
    }
}

void DropLiveName(int folder, std::string_view name) {
    for (Slot& slot : slots)
        if (Holds(slot, folder, name)) slot.folder.store(-1);
}

void DropLiveNames(int folder) {
    for (Slot& slot : slots)
        if (slot.folder.load() == folder) slot.folder.store(-1);
}

// Called from a signal handler: no seam, no allocation, no lock.
void RemoveLiveNames() {
    for (Slot& slot : slots) {
        const int folder = slot.folder.exchange(-1);
        if (folder >= 0) ::unlinkat(folder, slot.name, 0);
    }
}

HeldSignals::HeldSignals() : HeldSignals(StoppingSignals()) {}

HeldSignals::HeldSignals(const sigset_t& signals) { ::pthread_sigmask(SIG_BLOCK, &signals, &saved_); }

HeldSignals::~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace velmora::posix
