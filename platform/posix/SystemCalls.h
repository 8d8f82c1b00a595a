#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace velmora::posix {

enum class Call {
    kOpen,
    kOpenAt,
    kRead,
    kWrite,
    kClose,
    kFStat,
    kFStatAt,
    kFChmod,
    kFChown,
    kFSync,
    kLinkAt,
    kRenameAt,
    kUnlinkAt,
    kFdOpenDir,
    kReadDir,
    kCloseDir,
    kLStat,
    kRealPath,
    kFAdvise,
    kSyncFileRange,
    kFDataSync,
    kLSeek,
    kDup,
    kFlock,
};

// The system calls the POSIX file services make. Each passes Intercept first, where a
// test double can fail it with any errno (EINTR included) or shorten a read or write.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    int Open(const char* path, int flags);
    int OpenAt(int folder, const char* name, int flags, mode_t mode = 0);
    ssize_t Read(int fd, void* buffer, std::size_t size);
    ssize_t Write(int fd, const void* bytes, std::size_t size);
    int Close(int fd);
    int FStat(int fd, struct stat& info);
    int FStatAt(int folder, const char* name, struct stat& info, int flags);
    int FChmod(int fd, mode_t mode);
    int FChown(int fd, uid_t owner, gid_t group);
    int FSync(int fd);
    // posix_fadvise, answering as the others do: -1 with errno set.
    int FAdvise(int fd, off_t offset, off_t length, int advice);
    int SyncFileRange(int fd, off_t offset, off_t length, unsigned flags);
    int FDataSync(int fd);
    off_t LSeek(int fd, off_t offset, int whence);
    // A second descriptor of the same open file, closed on exec.
    int Dup(int fd);
    int Flock(int fd, int operation);
    int LinkAt(int folder, const char* existing, const char* newName);
    int RenameAt(int folder, const char* from, const char* to);
    int UnlinkAt(int folder, const char* name);
    DIR* FdOpenDir(int fd);
    dirent* ReadDir(DIR* dir);
    int CloseDir(DIR* dir);
    int LStat(const char* path, struct stat& info);
    char* RealPath(const char* path);

    // Whether this program may give files to other owners.
    virtual bool Privileged();
    // How many descriptors this program may hold open at once; SIZE_MAX when unbounded.
    virtual std::size_t OpenFilesLimit();

protected:
    // The errno the call is to fail with, or 0 to make it.
    virtual int Intercept([[maybe_unused]] Call call, [[maybe_unused]] std::string_view name) { return 0; }
    // How many bytes a read or write is to move at most.
    virtual std::size_t Limit([[maybe_unused]] Call call, std::size_t size) { return size; }
};

// The calls as the system makes them.
SystemCalls& RealSystemCalls();

// Makes the call again while the system answers EINTR.
template <typename MakeCall>
auto RetryInterrupted(MakeCall call) {
    for (;;) {
        errno = 0;
        const auto result = call();
        bool failed = false;
        if constexpr (std::is_pointer_v<decltype(result)>) {
            failed = result == nullptr;
        } else {
            failed = result == -1;
        }
        if (!failed || errno != EINTR) return result;
    }
}

}  // namespace velmora::posix
