#pragma once

#include <signal.h>

#include <string_view>

namespace velmora::posix {

// The names this program has made that hold nothing the user would miss: temporary files
// and the spare names of backups, while they are at work. A stopping signal's handler
// removes them, so that a stop leaves no litter.

// Keeps the name in the folder (an open descriptor) until it is dropped.
void AddLiveName(int folder, std::string_view name);
// The name is the user's now, or gone, or left on purpose.
void DropLiveName(int folder, std::string_view name);
// Every name kept in the folder, before its descriptor is closed.
void DropLiveNames(int folder);

// Removes every live name. Async-signal-safe: unlinkat on fixed buffers.
void RemoveLiveNames();

// Holds back the given signals in this thread while it lives.
class HeldSignals {
public:
    // SIGINT, SIGTERM and SIGHUP, which the program stops at.
    HeldSignals();
    explicit HeldSignals(const sigset_t& signals);
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t saved_{};
};

}  // namespace velmora::posix
