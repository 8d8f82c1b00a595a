#include "PosixFileServices.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths.h"
#include "PosixFiles.h"
#include "FolderListing.h"

namespace velmora {
namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kOwnerOnly = 0600;

// Makes a finished rename survive a power cut.
void SyncFolderOf(const std::string& path) {
    const std::string folder = FolderPart(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The new file takes the old one's owner and group where we may give them (as root),
// so that recoding someone else's file does not take it from them.
void KeepOwner(const std::string& newFile, const std::string& oldFile) {
    struct stat old {};
    struct stat made {};
    if (::lstat(oldFile.c_str(), &old) != 0 || ::lstat(newFile.c_str(), &made) != 0) return;
    if (old.st_uid == made.st_uid && old.st_gid == made.st_gid) return;
    if (::lchown(newFile.c_str(), old.st_uid, old.st_gid) == 0) ::chmod(newFile.c_str(), old.st_mode & kPermissionBits);
}

}  // namespace

OpenedFile PosixFileServices::OpenForReading(const std::string& path) {
    // O_NONBLOCK so that a FIFO named by mistake cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {OpenStatus::kNotRegularFile, nullptr};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return {OpenStatus::kOpened, std::make_unique<posix::ReadableFd>(fd, info.st_mode & kPermissionBits)};
}

CreatedFile PosixFileServices::CreateExclusive(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) return {errno == EEXIST ? CreateStatus::kNameTaken : CreateStatus::kFailed, nullptr};
    return {CreateStatus::kCreated, std::make_unique<posix::WritableFd>(fd)};
}

std::string PosixFileServices::FollowLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* target = ::realpath(path.c_str(), nullptr);
    if (!target) return path;
    std::string resolved = target;
    std::free(target);
    return resolved;
}

bool PosixFileServices::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool PosixFileServices::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFileServices::Link(const std::string& existing, const std::string& newPath) {
    return ::link(existing.c_str(), newPath.c_str()) == 0;
}

bool PosixFileServices::Rename(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse to replace by itself.
    if (Exists(to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileServices::Replace(const std::string& from, const std::string& to) {
    KeepOwner(from, to);
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolderOf(to);
    return true;
}

std::vector<FolderEntry> PosixFileServices::List(const std::string& folder, std::string_view pattern) {
    return posix::ListFolder(folder, pattern);
}

}  // namespace velmora
