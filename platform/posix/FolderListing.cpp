#include "platform/posix/FolderListing.h"

#include <fcntl.h>

#include <memory>

#include "engine/Wildcard.h"
#include "platform/posix/PosixFiles.h"

namespace velmora::posix {
namespace {

// The kind of the entry itself: a symbolic link is neither a file nor a folder here. An
// entry gone since it was read is of no kind; failing to look at one that is there fails.
struct Kind {
    EntryKind kind = EntryKind::kOther;
    CallOutcome result;
};
Kind KindOf(SystemCalls& calls, int folder, const dirent& entry) {
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat info {};
        if (RetryInterrupted([&] { return calls.FStatAt(folder, entry.d_name, info, AT_SYMLINK_NOFOLLOW); }) != 0)
            return {EntryKind::kOther, errno == ENOENT ? kSucceeded : FailedWith(errno)};
        if (S_ISREG(info.st_mode)) type = DT_REG;
        if (S_ISDIR(info.st_mode)) type = DT_DIR;
    }
    if (type == DT_REG) return {EntryKind::kFile, kSucceeded};
    if (type == DT_DIR) return {EntryKind::kDirectory, kSucceeded};
    return {EntryKind::kOther, kSucceeded};
}

}  // namespace

Listing ListFolder(SystemCalls& calls, int folder, std::string_view pattern) {
    Listing listing;
    // A descriptor of its own, so that every listing starts at the folder's first entry.
    const int fd = RetryInterrupted([&] { return calls.OpenAt(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return {{}, FailedWith(errno), errno == EACCES || errno == EPERM};
    DIR* dir = RetryInterrupted([&] { return calls.FdOpenDir(fd); });
    if (dir == nullptr) {
        listing = {{}, FailedWith(errno), false};
        (void)CloseFd(calls, fd);
        return listing;
    }
    for (;;) {
        const dirent* entry = RetryInterrupted([&] { return calls.ReadDir(dir); });
        if (entry == nullptr) {
            if (errno != 0) listing.result = FailedWith(errno);
            break;
        }
        const std::string_view name = entry->d_name;
        if (!WildcardMatch(pattern, name)) continue;
        const Kind kind = KindOf(calls, fd, *entry);
        if (!kind.result) {
            listing.result = kind.result;
            break;
        }
        listing.entries.push_back(FolderEntry{std::string(name), kind.kind, name.starts_with('.')});
    }
    if (calls.CloseDir(dir) != 0 && errno != EINTR && listing.result) listing.result = FailedWith(errno);
    return listing;
}

}  // namespace velmora::posix
