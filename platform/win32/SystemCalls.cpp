/*
 * Puts a gate in front of the Windows file calls and gives them one way to fail. A call first asks
 * the virtual Intercept for an error code; zero lets it run, and any other value becomes the last
 * error beside that call's failure value. Opening by folder handle, renaming and linking use the
 * native Nt calls, whose status Answer turns into the same form. Callers can therefore read
 * GetLastError after a failure without knowing which interface was used.
 */
#include "platform/win32/SystemCalls.h"

#include <winternl.h>

#include <cstring>
#include <string>
#include <vector>

namespace velmora::win32 {
namespace {

// Sets the last error to a refusal and gives the call's failure value.
template <typename Failure>
Failure Refuse(DWORD error, Failure failure) {
    ::SetLastError(error);
    return failure;
}

// Native calls return their status and do not set the last error, so a failing status is
// translated to a Win32 code and stored there.
BOOL Answer(NTSTATUS status) {
    if (NT_SUCCESS(status)) return TRUE;
    return Refuse(::RtlNtStatusToDosError(status), FALSE);
}

// Lengths are in bytes and no terminator is needed: "ab" gives 4. The result points into the
// view's own characters, so those must outlive it.
UNICODE_STRING Counted(std::wstring_view name) {
    UNICODE_STRING counted{};
    counted.Buffer = const_cast<wchar_t*>(name.data());
    counted.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    counted.MaximumLength = counted.Length;
    return counted;
}

// FILE_RENAME_INFORMATION and FILE_LINK_INFORMATION share this layout.
BOOL SetName(HANDLE file, HANDLE folder, std::wstring_view name, bool replace, FILE_INFORMATION_CLASS kind) {
    const std::size_t bytes = name.size() * sizeof(wchar_t);
    // The structure already has room for the first character of the name, so this is slightly more
    // than enough. The vector also starts zeroed, which leaves no stray bytes in the padding.
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFORMATION) + bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    info->ReplaceIfExists = replace;
    // With a root folder set, the name is taken relative to that handle, so the folder's path is
    // not looked up again.
    info->RootDirectory = folder;
    info->FileNameLength = static_cast<ULONG>(bytes);
    std::memcpy(info->FileName, name.data(), bytes);
    IO_STATUS_BLOCK status{};
    return Answer(::NtSetInformationFile(file, &status, info, static_cast<ULONG>(buffer.size()), kind));
}

}  // namespace

HANDLE SystemCalls::OpenPath(const wchar_t* path, DWORD access, DWORD flags) {
    if (const DWORD error = Intercept(Call::kOpenPath, path)) return Refuse(error, INVALID_HANDLE_VALUE);
    // Full sharing lets others read, write, rename or delete the file while this handle is open.
    return ::CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         flags, nullptr);
}

HANDLE SystemCalls::OpenAt(HANDLE folder, std::wstring_view name, ACCESS_MASK access, DWORD share, ULONG disposition,
                           ULONG options) {
    if (const DWORD error = Intercept(Call::kOpenAt, name)) return Refuse(error, INVALID_HANDLE_VALUE);
    // Kept in a local because attributes holds only a pointer to it until NtCreateFile returns.
    UNICODE_STRING counted = Counted(name);
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &counted, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    // The synchronous option requires SYNCHRONIZE access, so the two are added together. They make
    // the system keep a file position, which Read and Write rely on when they pass no OVERLAPPED.
    const NTSTATUS opened =
        ::NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &status, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                       disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    return Answer(opened) ? handle : INVALID_HANDLE_VALUE;
}

HANDLE SystemCalls::TakeRunLock(std::wstring_view name, bool wait) {
    if (const DWORD error = Intercept(Call::kTakeRunLock, name)) return Refuse(error, HANDLE{nullptr});
    // Created unowned, so that a new mutex and an existing one are both acquired by the wait
    // below. The copy into a wstring supplies the terminator that a view may lack.
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, std::wstring(name).c_str());
    if (mutex == nullptr) return nullptr;
    // An owner that ended without letting go leaves the mutex abandoned, and taken by the waiter.
    const DWORD waited = ::WaitForSingleObject(mutex, wait ? INFINITE : 0);
    // The caller now owns the mutex and must release it on this same thread before closing the
    // handle.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return mutex;
    // A timeout does not set the last error, so its own code is used. The error is read before
    // CloseHandle, which could change it.
    const DWORD error = waited == WAIT_TIMEOUT ? WAIT_TIMEOUT : ::GetLastError();
    ::CloseHandle(mutex);
    return Refuse(error, HANDLE{nullptr});
}

BOOL SystemCalls::Read(HANDLE file, void* buffer, DWORD size, DWORD& count) {
    if (const DWORD error = Intercept(Call::kRead, {})) return Refuse(error, FALSE);
    // Success with a count of 0 means the end of the file.
    return ::ReadFile(file, buffer, size, &count, nullptr);
}

BOOL SystemCalls::Write(HANDLE file, const void* bytes, DWORD size, DWORD& count) {
    if (const DWORD error = Intercept(Call::kWrite, {})) return Refuse(error, FALSE);
    return ::WriteFile(file, bytes, size, &count, nullptr);
}

BOOL SystemCalls::Close(HANDLE handle) {
    if (const DWORD error = Intercept(Call::kClose, {})) {
        // The handle is gone whatever the close answers; a refused one must not stay open.
        ::CloseHandle(handle);
        // The refusal is stored after the real close, so that close cannot replace the error.
        return Refuse(error, FALSE);
    }
    return ::CloseHandle(handle);
}

BOOL SystemCalls::GetInfo(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    if (const DWORD error = Intercept(Call::kGetInfo, {})) return Refuse(error, FALSE);
    return ::GetFileInformationByHandle(handle, &info);
}

BOOL SystemCalls::SetAttributes(HANDLE handle, DWORD attributes) {
    if (const DWORD error = Intercept(Call::kSetAttributes, {})) return Refuse(error, FALSE);
    FILE_BASIC_INFO info{};
    // A zero here means "leave the attributes alone", so clearing them all takes
    // FILE_ATTRIBUTE_NORMAL. The times stay zero for the same reason and are not changed.
    info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof info);
}

BOOL SystemCalls::Flush(HANDLE file) {
    if (const DWORD error = Intercept(Call::kFlush, {})) return Refuse(error, FALSE);
    return ::FlushFileBuffers(file);
}

BOOL SystemCalls::Seek(HANDLE file, LONGLONG offset) {
    if (const DWORD error = Intercept(Call::kSeek, {})) return Refuse(error, FALSE);
    LARGE_INTEGER to{};
    to.QuadPart = offset;
    return ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN);
}

BOOL SystemCalls::Rename(HANDLE file, HANDLE folder, std::wstring_view name, bool replace) {
    if (const DWORD error = Intercept(Call::kRename, name)) return Refuse(error, FALSE);
    // Without replace, a name already in use makes the call fail.
    return SetName(file, folder, name, replace, FileRenameInformation);
}

BOOL SystemCalls::Link(HANDLE file, HANDLE folder, std::wstring_view name) {
    if (const DWORD error = Intercept(Call::kLink, name)) return Refuse(error, FALSE);
    // Passes false for replace, so a link never takes over an existing name.
    return SetName(file, folder, name, false, FileLinkInformation);
}

BOOL SystemCalls::MarkDeleted(HANDLE file) {
    if (const DWORD error = Intercept(Call::kMarkDeleted, {})) return Refuse(error, FALSE);
    // The handle must have been opened with DELETE access.
    FILE_DISPOSITION_INFO info{TRUE};
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &info, sizeof info);
}

BOOL SystemCalls::ListEntries(HANDLE folder, bool restart, void* buffer, DWORD size) {
    if (const DWORD error = Intercept(Call::kListEntries, {})) return Refuse(error, FALSE);
    // The position in the listing belongs to the handle, so two listings on one handle would
    // disturb each other. The end is reported as a failure with ERROR_NO_MORE_FILES.
    return ::GetFileInformationByHandleEx(folder, restart ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo,
                                          buffer, size);
}

DWORD SystemCalls::FinalPath(HANDLE handle, wchar_t* path, DWORD size) {
    if (const DWORD error = Intercept(Call::kFinalPath, {})) return Refuse<DWORD>(error, 0);
    // A result of size or more means the buffer was too small and gives the size to retry with.
    return ::GetFinalPathNameByHandleW(handle, path, size, FILE_NAME_NORMALIZED);
}

DWORD SystemCalls::AttributesOf(const wchar_t* path) {
    if (const DWORD error = Intercept(Call::kAttributesOf, path)) return Refuse<DWORD>(error, INVALID_FILE_ATTRIBUTES);
    return ::GetFileAttributesW(path);
}

SystemCalls& RealSystemCalls() {
    static SystemCalls calls;
    return calls;
}

}  // namespace velmora::win32
