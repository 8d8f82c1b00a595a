/*
 * Decides for each intercepted system call whether it goes ahead or fails with a scripted errno,
 * and caps transfer sizes. The script and the counters are changed under one lock.
 */
#include "tests/support/ScriptedSystemCalls.h"

#include <algorithm>
#include <cerrno>

namespace velmora::testing {

void ScriptedSystemCalls::FailAt(Call call, int nth, int error, std::string name) {
    const std::lock_guard lock(lock_.mutex);
    faults_.push_back({call, nth, error, std::move(name)});
}

void ScriptedSystemCalls::FailOn(Call call, std::string name, int error) {
    const std::lock_guard lock(lock_.mutex);
    faults_.push_back({call, 0, error, std::move(name)});
}

int ScriptedSystemCalls::Calls(Call call) const {
    const auto it = calls_.find(call);
    return it == calls_.end() ? 0 : it->second;
}

int ScriptedSystemCalls::Intercept(Call call, std::string_view name) {
    const std::lock_guard lock(lock_.mutex);
    // Every second call gets through; the interrupted ones are not counted, so nth means the same
    // with or without interruptions.
    if (interruptEveryCall_) {
        interrupted_ = !interrupted_;
        if (interrupted_) return EINTR;
    }
    ++calls_[call];
    made_.push_back(call);
    ++totalCalls_;
    if (failNthCall_ && failNthCall_->first == totalCalls_) return failNthCall_->second;
    for (Fault& fault : faults_) {
        // An empty name matches every name. Only matching calls advance seen.
        if (fault.call != call || (!fault.name.empty() && fault.name != name)) continue;
        ++fault.seen;
        if (fault.nth == 0 || fault.nth == fault.seen) return fault.error;
    }
    return 0;
}

std::size_t ScriptedSystemCalls::Limit(Call, std::size_t size) {
    const std::lock_guard lock(lock_.mutex);
    // At least one byte is allowed, so a limit of 0 cannot stall a transfer loop.
    return transferLimit_ ? std::min(size, std::max<std::size_t>(1, *transferLimit_)) : size;
}

}  // namespace velmora::testing
