/*
 * Turns Windows file handles into the reading, writing and locking objects the engine works with.
 * System calls go through the SystemCalls reference each object holds, which must outlive it, and
 * a failure becomes a CallOutcome carrying the thread's last error, so that error is fetched
 * before another call can overwrite it. Each handle object owns its handle and gives it up through
 * CloseOnce, from Close or the destructor.
 */
#include "platform/win32/Win32Files.h"

#include <algorithm>
#include <limits>

namespace velmora::win32 {
namespace {

// Keeps a size within a DWORD before the cast: a 5 GiB write goes out in at least three calls.
constexpr std::size_t kLargestCall = std::numeric_limits<DWORD>::max() / 2;

// Runs of this program on one file take the mutex named by the file's identity: a lock on
// the file itself would keep its name from being replaced.
class RunLock final : public FileLock {
public:
    RunLock(SystemCalls& calls, HANDLE mutex) : calls_(calls), mutex_(mutex) {}
    // Closing a mutex handle does not give up ownership, so the release comes first, on the thread
    // that took it.
    ~RunLock() override {
        ::ReleaseMutex(mutex_);
        (void)calls_.Close(mutex_);
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

private:
    SystemCalls& calls_;
    HANDLE mutex_;
};

}  // namespace

CallOutcome LastError() { return FailedWith(static_cast<int>(::GetLastError())); }

FileId IdOf(const BY_HANDLE_FILE_INFORMATION& info) {
    // Widened before the shift, since shifting 32 bits by 32 is undefined: high 1 and low 2 give
    // 4294967298.
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

CallOutcome CloseOnce(SystemCalls& calls, HANDLE& handle) {
    if (handle == INVALID_HANDLE_VALUE) return kSucceeded;
    const HANDLE closing = handle;
    // Cleared before the call, so even a failed close is never repeated on a value Windows may
    // have reused.
    handle = INVALID_HANDLE_VALUE;
    return calls.Close(closing) ? kSucceeded : LastError();
}

ReadableHandle::~ReadableHandle() { (void)Close(); }

CallOutcome ReadableHandle::Read(std::span<std::uint8_t> buffer, std::size_t& count) {
    DWORD read = 0;
    const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kLargestCall));
    if (!calls_.Read(handle_, buffer.data(), wanted, read)) return LastError();
    // Set on success alone; zero means the end of the file.
    count = read;
    return kSucceeded;
}

CallOutcome ReadableHandle::Rewind() { return calls_.Seek(handle_, 0) ? kSucceeded : LastError(); }

TakenLock ReadableHandle::Lock(LockWait wait) {
    const std::wstring name =
        L"Local\\velmora-" + std::to_wstring(facts_.id.device) + L"-" + std::to_wstring(facts_.id.number);
    const HANDLE mutex = calls_.TakeRunLock(name, wait == LockWait::kWait);
    if (mutex == nullptr) {
        const DWORD error = ::GetLastError();
        // A timeout without waiting means another holder, not an error, so the reason stays 0.
        if (error == WAIT_TIMEOUT && wait == LockWait::kNoWait) return {nullptr, 0, true};
        return {nullptr, static_cast<int>(error)};
    }
    return {std::make_unique<RunLock>(calls_, mutex), 0};
}

CallOutcome ReadableHandle::Close() { return CloseOnce(calls_, handle_); }

WritableHandle::~WritableHandle() { (void)Close(); }

CallOutcome WritableHandle::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
        if (!calls_.Write(handle_, bytes.data(), wanted, count)) return LastError();
        // Success with nothing written would loop forever; there is no system error to report.
        if (count == 0) return FailedWith(0);
        bytes = bytes.subspan(count);
    }
    return kSucceeded;
}

CallOutcome WritableHandle::Settle(const FileFacts& source) {
    return calls_.SetAttributes(handle_, source.permissions) ? kSucceeded : LastError();
}

CallOutcome WritableHandle::Flush() { return calls_.Flush(handle_) ? kSucceeded : LastError(); }

CallOutcome WritableHandle::Close() { return CloseOnce(calls_, handle_); }

}  // namespace velmora::win32
