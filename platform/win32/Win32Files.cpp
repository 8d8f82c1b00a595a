#include "platform/win32/Win32Files.h"

#include <algorithm>
#include <limits>

namespace velmora::win32 {
namespace {

constexpr std::size_t kLargestCall = std::numeric_limits<DWORD>::max() / 2;

CallOutcome CloseOnce(HANDLE& handle) {
    if (handle == INVALID_HANDLE_VALUE) return kSucceeded;
    const HANDLE closing = handle;
    handle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(closing) ? kSucceeded : LastError();
}

}  // namespace

CallOutcome LastError() { return FailedWith(static_cast<int>(::GetLastError())); }

FileId IdOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

ReadableHandle::~ReadableHandle() { (void)Close(); }

CallOutcome ReadableHandle::Read(std::span<std::uint8_t> buffer, std::size_t& count) {
    DWORD read = 0;
    const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kLargestCall));
    if (!::ReadFile(handle_, buffer.data(), wanted, &read, nullptr)) return LastError();
    count = read;
    return kSucceeded;
}

CallOutcome ReadableHandle::Rewind() {
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) ? kSucceeded : LastError();
}

CallOutcome ReadableHandle::Close() { return CloseOnce(handle_); }

WritableHandle::~WritableHandle() { (void)Close(); }

CallOutcome WritableHandle::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
        if (!::WriteFile(handle_, bytes.data(), wanted, &count, nullptr)) return LastError();
        if (count == 0) return FailedWith(0);
        bytes = bytes.subspan(count);
    }
    return kSucceeded;
}

CallOutcome WritableHandle::Commit(const FileFacts& source) {
    FILE_BASIC_INFO info{};
    info.FileAttributes = source.permissions == 0 ? FILE_ATTRIBUTE_NORMAL : source.permissions;
    if (!::SetFileInformationByHandle(handle_, FileBasicInfo, &info, sizeof info)) return LastError();
    if (!::FlushFileBuffers(handle_)) return LastError();
    return kSucceeded;
}

CallOutcome WritableHandle::Close() { return CloseOnce(handle_); }

}  // namespace velmora::win32
