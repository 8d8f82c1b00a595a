#include "platform/win32/FolderListing.h"

#include <cstdint>
#include <vector>

#include "engine/Wildcard.h"
#include "platform/win32/WideText.h"

namespace velmora::win32 {
namespace {

constexpr DWORD kVolumeLabel = 0x08;
constexpr DWORD kHiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | kVolumeLabel;
constexpr std::size_t kBufferBytes = 64 * 1024;

EntryKind KindOf(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::kOther;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kDirectory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::kOther;
    return EntryKind::kFile;
}

void TakeEntries(const std::byte* at, std::string_view pattern, Listing& listing) {
    for (;;) {
        const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
        std::string name = Utf8FromWide({entry->FileName, entry->FileNameLength / sizeof(wchar_t)});
        const DWORD attributes = entry->FileAttributes;
        if (WildcardMatch(pattern, name))
            listing.entries.push_back(
                FolderEntry{std::move(name), KindOf(attributes), (attributes & kHiddenAttributes) != 0});
        if (entry->NextEntryOffset == 0) return;
        at += entry->NextEntryOffset;
    }
}

}  // namespace

// Every entry is listed and matched by its long name here: the system's own matching
// would also take up alternative short names ("*.txt" finding "notes.txtx"). The folder
// was opened for listing, so a refusal now is a failure like any other.
Listing ListFolder(SystemCalls& calls, HANDLE folder, std::string_view pattern) {
    Listing listing;
    std::vector<std::uint64_t> buffer(kBufferBytes / sizeof(std::uint64_t));  // aligned for the entries
    for (bool first = true;; first = false) {
        if (!calls.ListEntries(folder, first, buffer.data(), static_cast<DWORD>(kBufferBytes))) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_NO_MORE_FILES || (first && error == ERROR_FILE_NOT_FOUND)) return listing;
            listing.result = FailedWith(static_cast<int>(error));
            return listing;
        }
        TakeEntries(reinterpret_cast<const std::byte*>(buffer.data()), pattern, listing);
    }
}

}  // namespace velmora::win32
