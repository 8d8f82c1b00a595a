#include "platform/win32/Win32Folder.h"

#include <winternl.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/Paths.h"
#include "platform/win32/FolderListing.h"
#include "platform/win32/HandlePath.h"
#include "platform/win32/LiveNames.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Files.h"

namespace velmora::win32 {
namespace {

// What a recoded file takes over from its source.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A name in a folder as Windows takes it, with either slash.
std::wstring WideName(std::string_view name) {
    std::wstring wide = WideFromUtf8(name);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

// CON, NUL, COM1 and the like, with or without an extension, which a path takes for a
// device: the user who names one means no file.
bool IsDeviceName(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

bool IsReadOnly(SystemCalls& calls, HANDLE file, DWORD& attributes) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls.GetInfo(file, info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) return false;
    attributes = info.dwFileAttributes & kKeptAttributes;
    return true;
}

// Windows (unlike POSIX, where the folder decides) lets the read-only attribute block
// replacing or deleting a file: a step it refused runs again with the attribute taken off
// the open file, and the attribute goes back if the step still fails.
template <typename Step>
CallOutcome AgainIfReadOnly(SystemCalls& calls, HANDLE file, CallOutcome failed, Step step) {
    DWORD attributes = 0;
    if (static_cast<DWORD>(failed.reason) != ERROR_ACCESS_DENIED || !IsReadOnly(calls, file, attributes)) return failed;
    if (!calls.SetAttributes(file, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) return LastError();
    if (step()) return kSucceeded;
    const CallOutcome stillFailed = LastError();
    (void)calls.SetAttributes(file, attributes);
    return stillFailed;
}

OpenedFolder TakeFolder(SystemCalls& calls, HANDLE handle, bool byName) {
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error) || error == ERROR_DIRECTORY)
            return {FolderStatus::kNotFolder, static_cast<int>(error), nullptr};
        if (error == ERROR_ACCESS_DENIED) return {FolderStatus::kDenied, static_cast<int>(error), nullptr};
        return {FolderStatus::kFailed, static_cast<int>(error), nullptr};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls.GetInfo(handle, info)) {
        const CallOutcome failed = LastError();
        (void)CloseOnce(calls, handle);
        return {FolderStatus::kFailed, failed.reason, nullptr};
    }
    const DWORD attributes = info.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (byName && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
        (void)CloseOnce(calls, handle);
        return {FolderStatus::kNotFolder, ERROR_DIRECTORY, nullptr};
    }
    return {FolderStatus::kOpened, 0, std::make_unique<Win32Folder>(calls, handle, IdOf(info))};
}

}  // namespace

Win32Folder::~Win32Folder() {
    DropLiveNames(handle_);
    (void)CloseOnce(calls_, handle_);
}

HANDLE Win32Folder::OpenHere(std::string_view name, ACCESS_MASK access, ULONG options, ULONG disposition, DWORD share) {
    return calls_.OpenAt(handle_, WideName(name), access, share, disposition, options);
}

OpenedFile Win32Folder::OpenForReading(std::string_view name) {
    if (IsDeviceName(name)) return {OpenStatus::kNotRegularFile, 0, nullptr};
    // The entry itself is opened, never what a reparse point leads to.
    HANDLE handle = OpenHere(name, FILE_GENERIC_READ, FILE_OPEN_REPARSE_POINT | FILE_SEQUENTIAL_ONLY, FILE_OPEN,
                             FILE_SHARE_READ | FILE_SHARE_DELETE);
    if (handle == INVALID_HANDLE_VALUE) return {OpenStatus::kFailed, LastError().reason, nullptr};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls_.GetInfo(handle, info)) {
        const CallOutcome failed = LastError();
        (void)CloseOnce(calls_, handle);
        return {OpenStatus::kFailed, failed.reason, nullptr};
    }
    // A folder or a link is refused before anything could go through it.
    constexpr DWORD kNoFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (info.dwFileAttributes & kNoFile) {
        (void)CloseOnce(calls_, handle);
        return {OpenStatus::kNotRegularFile, 0, nullptr};
    }
    const FileFacts facts{win32::IdOf(info), info.dwFileAttributes & kKeptAttributes};
    return {OpenStatus::kOpened, 0, std::make_unique<ReadableHandle>(calls_, handle, facts)};
}

// Shared for deletion alone, so that a stop can take the name away while it is written.
CreatedFile Win32Folder::CreateExclusive(std::string_view name) {
    const HeldLiveNames held;
    HANDLE handle = OpenHere(name, FILE_GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_NON_DIRECTORY_FILE, FILE_CREATE,
                             FILE_SHARE_DELETE);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return {taken ? CreateStatus::kNameTaken : CreateStatus::kFailed, static_cast<int>(error), nullptr};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls_.GetInfo(handle, info)) {
        const CallOutcome failed = LastError();
        (void)CloseOnce(calls_, handle);
        (void)RemoveFile(name);
        return {CreateStatus::kFailed, failed.reason, nullptr};
    }
    AddLiveName(handle_, WideName(name));
    return {CreateStatus::kCreated, 0, std::make_unique<WritableHandle>(calls_, handle, win32::IdOf(info))};
}

NamedId Win32Folder::IdOf(std::string_view name) {
    HANDLE handle = OpenHere(name, FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) return {{}, LastError()};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool looked = calls_.GetInfo(handle, info) != 0;
    const CallOutcome failed = looked ? kSucceeded : LastError();
    (void)CloseOnce(calls_, handle);
    return {looked ? win32::IdOf(info) : FileId{}, failed};
}

CallOutcome Win32Folder::RemoveFile(std::string_view name) {
    HANDLE handle = OpenHere(name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, FILE_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) return IsMissing(::GetLastError()) ? kSucceeded : LastError();
    BY_HANDLE_FILE_INFORMATION info{};
    CallOutcome removed = calls_.GetInfo(handle, info) ? kSucceeded : LastError();
    const bool folder = removed && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (removed && !folder) {
        const auto mark = [&] { return calls_.MarkDeleted(handle) != 0; };
        if (!mark()) removed = AgainIfReadOnly(calls_, handle, LastError(), mark);
    }
    const CallOutcome closed = CloseOnce(calls_, handle);
    if (!removed) return removed;
    if (!folder) DropLiveName(handle_, WideName(name));
    return closed;
}

CallOutcome Win32Folder::Link(std::string_view existing, std::string_view newName) {
    HANDLE handle = OpenHere(existing, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                             FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    const std::wstring linkName = WideName(newName);
    const HeldLiveNames held;
    const CallOutcome linked = calls_.Link(handle, handle_, linkName) ? kSucceeded : LastError();
    if (linked) AddLiveName(handle_, linkName);
    (void)CloseOnce(calls_, handle);
    return linked;
}

CallOutcome Win32Folder::Replace(std::string_view from, std::string_view to) {
    HANDLE source = OpenHere(from, DELETE | FILE_READ_ATTRIBUTES, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
    if (source == INVALID_HANDLE_VALUE) return LastError();
    // A stop comes before the rename, with the name still to be removed, or after it.
    // Whatever the rename did, the name is no longer for a stop to remove: it holds the
    // user's text, or it is gone, or it holds the whole new text a failed rename leaves.
    const HeldLiveNames held;
    const std::wstring target = WideName(to);
    CallOutcome renamed = calls_.Rename(source, handle_, target, true) ? kSucceeded : LastError();
    if (!renamed) renamed = ReplaceReadOnly(source, to, renamed);
    DropLiveName(handle_, WideName(from));
    (void)CloseOnce(calls_, source);
    return renamed;
}

// An open file cannot be renamed over: the attribute is taken off the target through a
// handle closed before the rename, and put back through another if it still fails.
CallOutcome Win32Folder::ReplaceReadOnly(HANDLE source, std::string_view to, CallOutcome failed) {
    if (static_cast<DWORD>(failed.reason) != ERROR_ACCESS_DENIED) return failed;
    constexpr ACCESS_MASK kAttributes = FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;
    HANDLE old = OpenHere(to, kAttributes, FILE_OPEN_REPARSE_POINT);
    if (old == INVALID_HANDLE_VALUE) return failed;
    DWORD attributes = 0;
    const bool readOnly = IsReadOnly(calls_, old, attributes);
    const bool cleared =
        readOnly && calls_.SetAttributes(old, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    const CallOutcome clearing = cleared ? kSucceeded : readOnly ? LastError() : failed;
    (void)CloseOnce(calls_, old);
    if (!cleared) return clearing;
    if (calls_.Rename(source, handle_, WideName(to), true)) return kSucceeded;
    const CallOutcome stillFailed = LastError();
    old = OpenHere(to, kAttributes, FILE_OPEN_REPARSE_POINT);
    if (old != INVALID_HANDLE_VALUE) {
        (void)calls_.SetAttributes(old, attributes);
        (void)CloseOnce(calls_, old);
    }
    return stillFailed;
}

Listing Win32Folder::List(std::string_view pattern) { return ListFolder(calls_, handle_, pattern); }

OpenedFolder Win32Folder::OpenSubFolder(std::string_view name) {
    return TakeFolder(calls_, OpenHere(name, kFolderAccess, FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT), true);
}

// Windows opens no ".." relative to a handle; the parent is found by this folder's path
// now, and the walk checks it is the folder it came from.
OpenedFolder Win32Folder::OpenParent() {
    const ResolvedPath here = PathOfHandle(calls_, handle_);
    if (!here.result) return {FolderStatus::kFailed, here.result.reason, nullptr};
    return OpenFolderAt(calls_, FolderPart(here.path), true);
}

OpenedFolder OpenFolderAt(SystemCalls& calls, const std::string& path, bool byName) {
    const std::wstring wide = WideFromUtf8(path.empty() ? std::string(".") : path);
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (byName ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    return TakeFolder(calls, calls.OpenPath(wide.c_str(), kFolderAccess, flags), byName);
}

}  // namespace velmora::win32
