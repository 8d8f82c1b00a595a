#include "platform/win32/Win32FileServices.h"

#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Folder.h"

namespace velmora {
namespace {

using win32::WideFromUtf8;

std::string WithoutLongPathPrefix(std::wstring path) {
    constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view kLocal = L"\\\\?\\";
    if (path.starts_with(kUnc)) return win32::Utf8FromWide(L"\\\\" + path.substr(kUnc.size()));
    if (path.starts_with(kLocal)) return win32::Utf8FromWide(path.substr(kLocal.size()));
    return win32::Utf8FromWide(path);
}

}  // namespace

OpenedFolder Win32FileServices::OpenFolder(const std::string& path) { return win32::OpenFolderAt(path, false); }

ResolvedPath Win32FileServices::FollowLink(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {path, kSucceeded};
    const HANDLE handle = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {path, win32::LastError()};
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    const CallOutcome failed = win32::LastError();
    ::CloseHandle(handle);
    if (length == 0 || length >= target.size()) return {path, failed};
    target.resize(length);
    return {WithoutLongPathPrefix(std::move(target)), kSucceeded};
}

std::string Win32FileServices::Describe(int reason) {
    if (reason == 0) return {};
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(reason), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return {};
    std::wstring message(text, length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    if (!message.empty() && message.back() == L'.') message.pop_back();
    return win32::Utf8FromWide(message);
}

}  // namespace velmora
