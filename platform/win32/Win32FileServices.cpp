#include "Win32FileServices.h"

#include <windows.h>

#include "FolderListing.h"
#include "WideText.h"
#include "Win32Files.h"

namespace velmora {
namespace {

using win32::WideFromUtf8;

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
bool EvenIfReadOnly(const std::wstring& path, Step step) {
    if (step()) return true;
    if (::GetLastError() != ERROR_ACCESS_DENIED || !IsReadOnly(path)) return false;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (!::SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) return false;
    if (step()) return true;
    ::SetFileAttributesW(path.c_str(), attributes);
    return false;
}

std::string WithoutLongPathPrefix(std::wstring path) {
    constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view kLocal = L"\\\\?\\";
    if (path.starts_with(kUnc)) return win32::Utf8FromWide(L"\\\\" + path.substr(kUnc.size()));
    if (path.starts_with(kLocal)) return win32::Utf8FromWide(path.substr(kLocal.size()));
    return win32::Utf8FromWide(path);
}

}  // namespace

OpenedFile Win32FileServices::OpenForReading(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {OpenStatus::kNotRegularFile, nullptr};
    const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    // A device name (CON, a pipe) is refused before anything could wait on it.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info)) {
        ::CloseHandle(handle);
        return {OpenStatus::kNotRegularFile, nullptr};
    }
    return {OpenStatus::kOpened, std::make_unique<win32::ReadableHandle>(handle, info.dwFileAttributes & kKeptAttributes)};
}

CreatedFile Win32FileServices::CreateExclusive(const std::string& path) {
    const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return {taken ? CreateStatus::kNameTaken : CreateStatus::kFailed, nullptr};
    }
    return {CreateStatus::kCreated, std::make_unique<win32::WritableHandle>(handle)};
}

std::string Win32FileServices::FollowLink(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    const HANDLE handle = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    ::CloseHandle(handle);
    if (length == 0 || length >= target.size()) return path;
    target.resize(length);
    return WithoutLongPathPrefix(std::move(target));
}

bool Win32FileServices::Exists(const std::string& path) {
    return ::GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileServices::Remove(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    return EvenIfReadOnly(wide, [&] { return ::DeleteFileW(wide.c_str()) != 0; });
}

bool Win32FileServices::Link(const std::string& existing, const std::string& newPath) {
    const std::wstring from = WideFromUtf8(existing);
    const std::wstring to = WideFromUtf8(newPath);
    return ::CreateHardLinkW(to.c_str(), from.c_str(), nullptr) || ::CopyFileW(from.c_str(), to.c_str(), TRUE);
}

bool Win32FileServices::Rename(const std::string& from, const std::string& to) {
    return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32FileServices::Replace(const std::string& from, const std::string& to) {
    const std::wstring source = WideFromUtf8(from);
    const std::wstring target = WideFromUtf8(to);
    return EvenIfReadOnly(target, [&] {
        return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

std::vector<FolderEntry> Win32FileServices::List(const std::string& folder, std::string_view pattern) {
    return win32::ListFolder(folder, pattern);
}

}  // namespace velmora
