#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/SystemCalls.h"

namespace velmora::testing {

using posix::Call;

// The real system calls with faults on a script: a call fails with a chosen errno, every
// call is first interrupted with EINTR, or reads and writes move only a few bytes.
class ScriptedSystemCalls : public posix::SystemCalls {
public:
    // The nth call (1-based) of the kind fails; with a name, only calls on that name count.
    void FailAt(Call call, int nth, int error, std::string name = {});
    // Every call of the kind on that name fails.
    void FailOn(Call call, std::string name, int error);
    // The nth call of any kind fails.
    void FailNthCall(int nth, int error) { failNthCall_ = {nth, error}; }
    // Each call is answered EINTR once before it is made.
    void InterruptEveryCall() { interruptEveryCall_ = true; }
    // Reads and writes move at most this many bytes at a time.
    void ShortenTransfers(std::size_t limit) { transferLimit_ = limit; }
    // Whether the program is to be taken as one that may give files away.
    void SetPrivileged(bool privileged) { privileged_ = privileged; }

    int Calls(Call call) const;
    int TotalCalls() const { return totalCalls_; }
    // The kinds of the calls made, in order.
    const std::vector<Call>& Made() const { return made_; }

    bool Privileged() override { return privileged_ ? *privileged_ : SystemCalls::Privileged(); }

protected:
    int Intercept(Call call, std::string_view name) override;
    std::size_t Limit(Call call, std::size_t size) override;

private:
    // Calls come from the flushing thread too; a copy of the script gets a lock of its own.
    struct Lock {
        Lock() = default;
        Lock(const Lock&) {}
        Lock& operator=(const Lock&) { return *this; }
        std::mutex mutex;
    };
    Lock lock_;
    struct Fault {
        Call call;
        int nth;  // 0: every call
        int error;
        std::string name;
        int seen = 0;
    };
    std::vector<Fault> faults_;
    std::optional<std::pair<int, int>> failNthCall_;
    bool interruptEveryCall_ = false;
    bool interrupted_ = false;
    std::optional<std::size_t> transferLimit_;
    std::optional<bool> privileged_;
    std::map<Call, int> calls_;
    std::vector<Call> made_;
    int totalCalls_ = 0;
};

}  // namespace velmora::testing
