#include "Win32Files.h"

#include <algorithm>
#include <limits>

namespace velmora::win32 {
namespace {

constexpr std::size_t kLargestCall = std::numeric_limits<DWORD>::max() / 2;

bool CloseOnce(HANDLE& handle) {
    if (handle == INVALID_HANDLE_VALUE) return true;
    const HANDLE closing = handle;
    handle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(closing) != 0;
}

}  // namespace

ReadableHandle::~ReadableHandle() { Close(); }

std::ptrdiff_t ReadableHandle::Read(std::span<std::uint8_t> buffer) {
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kLargestCall));
    if (!::ReadFile(handle_, buffer.data(), wanted, &count, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(count);
}

bool ReadableHandle::Close() { return CloseOnce(handle_); }

WritableHandle::~WritableHandle() { Close(); }

bool WritableHandle::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
        if (!::WriteFile(handle_, bytes.data(), wanted, &count, nullptr) || count == 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool WritableHandle::Commit(unsigned attributes) {
    FILE_BASIC_INFO info{};
    info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(handle_, FileBasicInfo, &info, sizeof info) != 0 &&
           ::FlushFileBuffers(handle_) != 0;
}

bool WritableHandle::Close() { return CloseOnce(handle_); }

}  // namespace velmora::win32
