/*
 * Connects the engine's file services to the Windows helpers, passing the same calls_ object to
 * those that touch files. Paths arrive in UTF-8 and are widened just before a system call, and
 * results are converted back.
 */
#include "platform/win32/Win32FileServices.h"

#include <windows.h>

#include "engine/FlushTogether.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/HandlePath.h"
#include "platform/win32/Win32Folder.h"

namespace velmora {

OpenedFolder Win32FileServices::OpenFolder(const std::string& path) { return win32::OpenFolderAt(calls_, path, false); }

ResolvedPath Win32FileServices::FollowLink(const std::string& path) {
    const std::wstring wide = win32::WideFromUtf8(path);
    const DWORD attributes = calls_.AttributesOf(wide.c_str());
    // A path that is missing or is no link comes back unchanged as a success, which leaves a
    // missing one to be reported when it is opened.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {path, kSucceeded};
    // Access 0 is enough to query the path. Backup semantics allow a folder to be opened, and
    // without the open-reparse-point flag the handle lands on the link's target.
    HANDLE handle = calls_.OpenPath(wide.c_str(), 0, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return {path, win32::LastError()};
    ResolvedPath target = win32::PathOfHandle(calls_, handle);
    (void)win32::CloseOnce(calls_, handle);
    if (!target.result) target.path = path;
    return target;
}

std::string Win32FileServices::ReasonText(int reason) {
    if (reason == 0) return {};
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast;
    // LocalFree releases it. IGNORE_INSERTS keeps markers such as %1 as text, since no arguments
    // are supplied.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(reason), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return {};
    std::wstring message(text, length);
    ::LocalFree(text);
    // "Access is denied.\r\n" loses its line end here and one full stop below, so it can be placed
    // inside a longer sentence.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    if (!message.empty() && message.back() == L'.') message.pop_back();
    return win32::Utf8FromWide(message);
}

std::unique_ptr<Flusher> Win32FileServices::MakeFlusher() { return std::make_unique<FlushTogether>(); }

}  // namespace velmora
