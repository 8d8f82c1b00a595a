/*
 * Asks the system for the path behind an open handle, growing the buffer once if needed, then
 * strips the long-path prefix and converts to UTF-8.
 */
#include "platform/win32/HandlePath.h"

#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Files.h"

namespace velmora::win32 {
namespace {

std::string WithoutLongPathPrefix(std::wstring path) {
    constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view kLocal = L"\\\\?\\";
    // Tested first because this prefix also begins with kLocal. "\\?\UNC\server\share" becomes
    // "\\server\share", and "\\?\C:\a" becomes "C:\a".
    if (path.starts_with(kUnc)) return Utf8FromWide(L"\\\\" + path.substr(kUnc.size()));
    if (path.starts_with(kLocal)) return Utf8FromWide(path.substr(kLocal.size()));
    return Utf8FromWide(path);
}

}  // namespace

ResolvedPath PathOfHandle(SystemCalls& calls, HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = calls.FinalPath(handle, path.data(), static_cast<DWORD>(path.size()));
    // When the buffer is too small the answer is the size needed, terminator included; on success
    // it leaves the terminator out and so is below the size.
    if (length >= path.size()) {
        path.resize(length);
        length = calls.FinalPath(handle, path.data(), static_cast<DWORD>(path.size()));
    }
    if (length == 0 || length >= path.size()) return {{}, length == 0 ? LastError() : FailedWith(0)};
    path.resize(length);
    return {WithoutLongPathPrefix(std::move(path)), kSucceeded};
}

}  // namespace velmora::win32
