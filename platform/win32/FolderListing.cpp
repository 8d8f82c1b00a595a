#include "platform/win32/FolderListing.h"

#include <windows.h>

#include "engine/Wildcard.h"
#include "platform/win32/WideText.h"

namespace velmora::win32 {
namespace {

constexpr DWORD kVolumeLabel = 0x08;
constexpr DWORD kHiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | kVolumeLabel;

std::wstring EveryEntryOf(const std::string& folder) {
    std::wstring pattern = WideFromUtf8(folder.empty() ? std::string(".") : folder);
    const wchar_t last = pattern.back();
    if (last != L'\\' && last != L'/' && last != L':') pattern += L'\\';
    return pattern + L'*';
}

EntryKind KindOf(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::kOther;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kDirectory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::kOther;
    return EntryKind::kFile;
}

}  // namespace

// Every entry is listed and matched by its long name here: the system's own matching
// would also take up alternative short names ("*.txt" finding "notes.txtx").
Listing ListFolder(const std::string& folder, std::string_view pattern) {
    Listing listing;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(EveryEntryOf(folder).c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            listing = {{}, FailedWith(static_cast<int>(error)), error == ERROR_ACCESS_DENIED};
        return listing;
    }
    do {
        std::string name = Utf8FromWide(found.cFileName);
        if (!WildcardMatch(pattern, name)) continue;
        const DWORD attributes = found.dwFileAttributes;
        listing.entries.push_back(
            FolderEntry{std::move(name), KindOf(attributes), (attributes & kHiddenAttributes) != 0});
    } while (::FindNextFileW(search, &found));
    if (const DWORD error = ::GetLastError(); error != ERROR_NO_MORE_FILES)
        listing.result = FailedWith(static_cast<int>(error));
    ::FindClose(search);
    return listing;
}

}  // namespace velmora::win32
