#include "platform/win32/Win32Folder.h"

#include <windows.h>

#include "engine/Paths.h"
#include "platform/win32/FolderListing.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Files.h"

namespace velmora::win32 {
namespace {

// What a recoded file takes over from its source.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsReadOnly(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Runs the step again with the read-only attribute taken off the file, which Windows
// (unlike POSIX, where the folder decides) lets block replacing or deleting it; the
// attribute goes back if the step still fails.
template <typename Step>
CallOutcome EvenIfReadOnly(const std::wstring& path, Step step) {
    if (step()) return kSucceeded;
    const CallOutcome failed = LastError();
    if (::GetLastError() != ERROR_ACCESS_DENIED || !IsReadOnly(path)) return failed;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (!::SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)))
        return LastError();
    if (step()) return kSucceeded;
    const CallOutcome stillFailed = LastError();
    ::SetFileAttributesW(path.c_str(), attributes);
    return stillFailed;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

std::wstring Win32Folder::PathOf(std::string_view name) const { return WideFromUtf8(JoinPath(path_, name)); }

OpenedFile Win32Folder::OpenForReading(std::string_view name) {
    const std::wstring path = PathOf(name);
    // The entry itself is opened, never what a reparse point leads to.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {OpenStatus::kFailed, LastError().reason, nullptr};
    // A folder, a link or a device name (CON, a pipe) is refused before anything could wait on it.
    BY_HANDLE_FILE_INFORMATION info{};
    constexpr DWORD kNoFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & kNoFile)) {
        ::CloseHandle(handle);
        return {OpenStatus::kNotRegularFile, 0, nullptr};
    }
    const FileFacts facts{win32::IdOf(info), info.dwFileAttributes & kKeptAttributes};
    return {OpenStatus::kOpened, 0, std::make_unique<ReadableHandle>(handle, facts)};
}

CreatedFile Win32Folder::CreateExclusive(std::string_view name) {
    const HANDLE handle =
        ::CreateFileW(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return {taken ? CreateStatus::kNameTaken : CreateStatus::kFailed, static_cast<int>(error), nullptr};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        const CallOutcome failed = LastError();
        ::CloseHandle(handle);
        (void)RemoveFile(name);
        return {CreateStatus::kFailed, failed.reason, nullptr};
    }
    return {CreateStatus::kCreated, 0, std::make_unique<WritableHandle>(handle, win32::IdOf(info))};
}

NamedId Win32Folder::IdOf(std::string_view name) {
    const HANDLE handle = ::CreateFileW(PathOf(name).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {{}, LastError()};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool looked = ::GetFileInformationByHandle(handle, &info) != 0;
    const CallOutcome failed = looked ? kSucceeded : LastError();
    ::CloseHandle(handle);
    return {looked ? win32::IdOf(info) : FileId{}, failed};
}

CallOutcome Win32Folder::RemoveFile(std::string_view name) {
    const std::wstring path = PathOf(name);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(::GetLastError()) ? kSucceeded : LastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kSucceeded;
    const CallOutcome removed = EvenIfReadOnly(path, [&] { return ::DeleteFileW(path.c_str()) != 0; });
    return !removed && IsMissing(static_cast<DWORD>(removed.reason)) ? kSucceeded : removed;
}

CallOutcome Win32Folder::Link(std::string_view existing, std::string_view newName) {
    return ::CreateHardLinkW(PathOf(newName).c_str(), PathOf(existing).c_str(), nullptr) ? kSucceeded : LastError();
}

CallOutcome Win32Folder::Replace(std::string_view from, std::string_view to) {
    const std::wstring source = PathOf(from);
    const std::wstring target = PathOf(to);
    return EvenIfReadOnly(target, [&] {
        return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

Listing Win32Folder::List(std::string_view pattern) { return ListFolder(path_, pattern); }

OpenedFolder Win32Folder::OpenSubFolder(std::string_view name) { return OpenFolderAt(JoinPath(path_, name), true); }

OpenedFolder Win32Folder::OpenParent() { return OpenFolderAt(FolderPart(path_), true); }

OpenedFolder OpenFolderAt(const std::string& path, bool byName) {
    const std::wstring wide = WideFromUtf8(path.empty() ? std::string(".") : path);
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (byName ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error) || error == ERROR_DIRECTORY)
            return {FolderStatus::kNotFolder, static_cast<int>(error), nullptr};
        if (error == ERROR_ACCESS_DENIED) return {FolderStatus::kDenied, static_cast<int>(error), nullptr};
        return {FolderStatus::kFailed, static_cast<int>(error), nullptr};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool looked = ::GetFileInformationByHandle(handle, &info) != 0;
    const CallOutcome failed = looked ? kSucceeded : LastError();
    ::CloseHandle(handle);
    if (!looked) return {FolderStatus::kFailed, failed.reason, nullptr};
    const DWORD attributes = info.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (byName && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)))
        return {FolderStatus::kNotFolder, ERROR_DIRECTORY, nullptr};
    return {FolderStatus::kOpened, 0, std::make_unique<Win32Folder>(path, IdOf(info))};
}

}  // namespace velmora::win32
