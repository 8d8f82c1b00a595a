#pragma once

#include <windows.h>

#include <string_view>

namespace velmora::win32 {

enum class Call {
    kOpenPath,
    kOpenAt,
    kRead,
    kWrite,
    kClose,
    kGetInfo,
    kSetAttributes,
    kFlush,
    kSeek,
    kRename,
    kLink,
    kMarkDeleted,
    kListEntries,
    kFinalPath,
    kAttributesOf,
    kTakeRunLock,
};

// The calls the Windows file services make. Each passes Intercept first, where a test
// double can fail it with any error code. Each answers as Windows does: a failure value,
// with the reason in GetLastError.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    // CreateFileW on a path, opening what exists.
    HANDLE OpenPath(const wchar_t* path, DWORD access, DWORD flags);
    // NtCreateFile of a name in the folder the handle is open on, never through its path.
    HANDLE OpenAt(HANDLE folder, std::wstring_view name, ACCESS_MASK access, DWORD share, ULONG disposition,
                  ULONG options);
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD& count);
    BOOL Write(HANDLE file, const void* bytes, DWORD size, DWORD& count);
    BOOL Close(HANDLE handle);
    BOOL GetInfo(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info);
    BOOL SetAttributes(HANDLE handle, DWORD attributes);
    BOOL Flush(HANDLE file);
    BOOL Seek(HANDLE file, LONGLONG offset);
    // Gives the open file the name in the folder, over a file of that name where replace.
    BOOL Rename(HANDLE file, HANDLE folder, std::wstring_view name, bool replace);
    // Gives the open file a second name in the folder.
    BOOL Link(HANDLE file, HANDLE folder, std::wstring_view name);
    // The file's name goes when its last handle is closed.
    BOOL MarkDeleted(HANDLE file);
    // The next entries of the open folder, from its first with restart.
    BOOL ListEntries(HANDLE folder, bool restart, void* buffer, DWORD size);
    DWORD FinalPath(HANDLE handle, wchar_t* path, DWORD size);
    DWORD AttributesOf(const wchar_t* path);
    // Waits for, then owns, the mutex of the name (made if none is), or nullptr. Without
    // wait, a mutex another owns gives nullptr at once with WAIT_TIMEOUT.
    HANDLE TakeRunLock(std::wstring_view name, bool wait);

protected:
    // The error code the call is to fail with, or 0 to make it.
    virtual DWORD Intercept([[maybe_unused]] Call call, [[maybe_unused]] std::wstring_view name) { return 0; }
};

// The calls as the system makes them.
SystemCalls& RealSystemCalls();

}  // namespace velmora::win32
