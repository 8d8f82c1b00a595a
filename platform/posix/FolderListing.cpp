#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "Wildcard.h"

namespace velmora::posix {
namespace {

// The kind of the entry itself: a symbolic link is neither a file nor a folder here.
EntryKind KindOf(DIR* dir, const dirent& entry) {
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::kOther;
        if (S_ISREG(info.st_mode)) type = DT_REG;
        if (S_ISDIR(info.st_mode)) type = DT_DIR;
    }
    if (type == DT_REG) return EntryKind::kFile;
    if (type == DT_DIR) return EntryKind::kDirectory;
    return EntryKind::kOther;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view pattern) {
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return entries;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!WildcardMatch(pattern, name)) continue;
        entries.push_back(FolderEntry{std::string(name), KindOf(dir.get(), *entry), name.starts_with('.')});
    }
    return entries;
}

}  // namespace velmora::posix
