/*
 * Puts a gate in front of the POSIX file calls. A gated call asks the virtual Intercept for an
 * errno first: zero lets the system call run, and any other value comes back through Refuse as
 * that call's usual failure value. A caller therefore handles a refusal and a real failure by the
 * same path, and RetryInterrupted repeats either one on EINTR. Calls that take a name pass it to
 * Intercept, and the rest pass an empty view.
 */
#include "platform/posix/SystemCalls.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace velmora::posix {
namespace {

// Sets errno to a refusal and gives the call's failure value.
template <typename Failure>
Failure Refuse(int error, Failure failure) {
    // Set after Intercept has returned, so nothing an override does can overwrite the value the
    // caller reads.
    errno = error;
    return failure;
}

}  // namespace

int SystemCalls::Open(const char* path, int flags) {
    if (const int error = Intercept(Call::kOpen, path)) return Refuse(error, -1);
    return ::open(path, flags);
}

int SystemCalls::OpenAt(int folder, const char* name, int flags, mode_t mode) {
    if (const int error = Intercept(Call::kOpenAt, name)) return Refuse(error, -1);
    return ::openat(folder, name, flags, mode);
}

ssize_t SystemCalls::Read(int fd, void* buffer, std::size_t size) {
    if (const int error = Intercept(Call::kRead, {})) return Refuse<ssize_t>(error, -1);
    // A lower limit produces a short read: with size 4096 and a limit of 100, at most 100 bytes
    // arrive and the caller must ask again for the rest.
    return ::read(fd, buffer, Limit(Call::kRead, size));
}

ssize_t SystemCalls::Write(int fd, const void* bytes, std::size_t size) {
    if (const int error = Intercept(Call::kWrite, {})) return Refuse<ssize_t>(error, -1);
    return ::write(fd, bytes, Limit(Call::kWrite, size));
}

int SystemCalls::Close(int fd) {
    if (const int error = Intercept(Call::kClose, {})) {
        // The descriptor is gone whatever close answers; a refused one must not stay open.
        ::close(fd);
        // Refuse comes after the real close, which may change errno itself. The descriptor number
        // is already free here, so repeating the call could close a file opened since.
        return Refuse(error, -1);
    }
    return ::close(fd);
}

int SystemCalls::FStat(int fd, struct stat& info) {
    if (const int error = Intercept(Call::kFStat, {})) return Refuse(error, -1);
    return ::fstat(fd, &info);
}

int SystemCalls::FStatAt(int folder, const char* name, struct stat& info, int flags) {
    if (const int error = Intercept(Call::kFStatAt, name)) return Refuse(error, -1);
    return ::fstatat(folder, name, &info, flags);
}

int SystemCalls::FChmod(int fd, mode_t mode) {
    if (const int error = Intercept(Call::kFChmod, {})) return Refuse(error, -1);
    return ::fchmod(fd, mode);
}

int SystemCalls::FChown(int fd, uid_t owner, gid_t group) {
    if (const int error = Intercept(Call::kFChown, {})) return Refuse(error, -1);
    return ::fchown(fd, owner, group);
}

int SystemCalls::FSync(int fd) {
    if (const int error = Intercept(Call::kFSync, {})) return Refuse(error, -1);
    return ::fsync(fd);
}

int SystemCalls::FAdvise(int fd, off_t offset, off_t length, int advice) {
    if (const int error = Intercept(Call::kFAdvise, {})) return Refuse(error, -1);
    // posix_fadvise returns its error number and does not report through errno, so the number goes
    // through Refuse to become -1 with errno set.
    if (const int error = ::posix_fadvise(fd, offset, length, advice)) return Refuse(error, -1);
    return 0;
}

int SystemCalls::SyncFileRange(int fd, off_t offset, off_t length, unsigned flags) {
    if (const int error = Intercept(Call::kSyncFileRange, {})) return Refuse(error, -1);
    return ::sync_file_range(fd, offset, length, flags);
}

int SystemCalls::FDataSync(int fd) {
    if (const int error = Intercept(Call::kFDataSync, {})) return Refuse(error, -1);
    return ::fdatasync(fd);
}

off_t SystemCalls::LSeek(int fd, off_t offset, int whence) {
    if (const int error = Intercept(Call::kLSeek, {})) return Refuse<off_t>(error, -1);
    return ::lseek(fd, offset, whence);
}

int SystemCalls::Dup(int fd) {
    if (const int error = Intercept(Call::kDup, {})) return Refuse(error, -1);
    // Takes the lowest free descriptor and sets close-on-exec in the same step, leaving no gap in
    // which another thread's exec could inherit it. Both descriptors share one file offset, so
    // LSeek on either moves both.
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int SystemCalls::Flock(int fd, int operation) {
    if (const int error = Intercept(Call::kFlock, {})) return Refuse(error, -1);
    return ::flock(fd, operation);
}

int SystemCalls::LinkAt(int folder, const char* existing, const char* newName) {
    // Intercept sees the name about to be made, not the existing one.
    if (const int error = Intercept(Call::kLinkAt, newName)) return Refuse(error, -1);
    // With flags 0 a symbolic link is linked itself rather than followed. A newName already in use
    // fails with EEXIST and is left untouched.
    return ::linkat(folder, existing, folder, newName, 0);
}

int SystemCalls::RenameAt(int folder, const char* from, const char* to) {
    if (const int error = Intercept(Call::kRenameAt, to)) return Refuse(error, -1);
    // Both names are in the same folder, and a file already called `to` is replaced in one step.
    return ::renameat(folder, from, folder, to);
}

int SystemCalls::UnlinkAt(int folder, const char* name) {
    if (const int error = Intercept(Call::kUnlinkAt, name)) return Refuse(error, -1);
    // Flags 0 removes a file's name but refuses a directory.
    return ::unlinkat(folder, name, 0);
}

DIR* SystemCalls::FdOpenDir(int fd) {
    if (const int error = Intercept(Call::kFdOpenDir, {})) return Refuse<DIR*>(error, nullptr);
    // On success the stream owns fd, and CloseDir closes it. After a refusal or failure fd still
    // belongs to the caller.
    return ::fdopendir(fd);
}

dirent* SystemCalls::ReadDir(DIR* dir) {
    if (const int error = Intercept(Call::kReadDir, {})) return Refuse<dirent*>(error, nullptr);
    // A null answer means either the end or an error, and only errno tells them apart. It must be
    // zero before the call, as RetryInterrupted makes it.
    return ::readdir(dir);
}

int SystemCalls::CloseDir(DIR* dir) {
    if (const int error = Intercept(Call::kCloseDir, {})) {
        ::closedir(dir);
        // As in Close, the stream is released first and errno is set last.
        return Refuse(error, -1);
    }
    return ::closedir(dir);
}

int SystemCalls::LStat(const char* path, struct stat& info) {
    if (const int error = Intercept(Call::kLStat, path)) return Refuse(error, -1);
    return ::lstat(path, &info);
}

char* SystemCalls::RealPath(const char* path) {
    if (const int error = Intercept(Call::kRealPath, path)) return Refuse<char*>(error, nullptr);
    // The null buffer makes realpath allocate the result, which the caller must release with free.
    return ::realpath(path, nullptr);
}

bool SystemCalls::Privileged() { return ::geteuid() == 0; }

std::size_t SystemCalls::OpenFilesLimit() {
    rlimit limit{};
    // This is the soft limit, the one the system enforces. A failed query counts as unbounded.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
}

SystemCalls& RealSystemCalls() {
    static SystemCalls calls;
    return calls;
}

}  // namespace velmora::posix
