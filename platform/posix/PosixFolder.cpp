#include "platform/posix/PosixFolder.h"

#include <fcntl.h>

#include <string>

#include "platform/posix/FolderListing.h"
#include "platform/posix/LiveNames.h"
#include "platform/posix/PosixFiles.h"

namespace velmora::posix {
namespace {

constexpr mode_t kOwnerOnly = 0600;

CallOutcome Done(int status) { return status == 0 ? kSucceeded : FailedWith(errno); }

}  // namespace

PosixFolder::~PosixFolder() {
    DropLiveNames(fd_);
    (void)CloseFd(calls_, fd_);
}

OpenedFile PosixFolder::OpenForReading(std::string_view name) {
    const std::string path(name);
    // O_NONBLOCK so that a FIFO cannot hang the open; O_NOFOLLOW so that a link is refused.
    const int fd = RetryInterrupted(
        [&] { return calls_.OpenAt(fd_, path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) {
        const int error = errno;
        // ELOOP: a link; ENXIO: a socket.
        const bool odd = error == ELOOP || error == ENXIO;
        return {odd ? OpenStatus::kNotRegularFile : OpenStatus::kFailed, error, nullptr};
    }
    struct stat info {};
    if (RetryInterrupted([&] { return calls_.FStat(fd, info); }) != 0) {
        const int error = errno;
        (void)CloseFd(calls_, fd);
        return {OpenStatus::kFailed, error, nullptr};
    }
    if (!S_ISREG(info.st_mode)) {
        (void)CloseFd(calls_, fd);
        return {OpenStatus::kNotRegularFile, 0, nullptr};
    }
    // Read once from start to end: the kernel may read further ahead. Only advice, so a
    // refusal changes nothing that is read.
    (void)RetryInterrupted([&] { return calls_.FAdvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL); });
    return {OpenStatus::kOpened, 0, std::make_unique<ReadableFd>(calls_, fd, FactsOf(info))};
}

CreatedFile PosixFolder::CreateExclusive(std::string_view name) {
    const std::string path(name);
    const int fd = RetryInterrupted([&] {
        return calls_.OpenAt(fd_, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    });
    if (fd < 0) return {errno == EEXIST ? CreateStatus::kNameTaken : CreateStatus::kFailed, errno, nullptr};
    struct stat made {};
    if (RetryInterrupted([&] { return calls_.FStat(fd, made); }) != 0) {
        const int error = errno;
        (void)CloseFd(calls_, fd);
        (void)RemoveFile(name);
        return {CreateStatus::kFailed, error, nullptr};
    }
    AddLiveName(fd_, name);
    return {CreateStatus::kCreated, 0, std::make_unique<WritableFd>(calls_, fd, made, writebackStretch_)};
}

NamedId PosixFolder::IdOf(std::string_view name) {
    const std::string path(name);
    struct stat info {};
    if (RetryInterrupted([&] { return calls_.FStatAt(fd_, path.c_str(), info, AT_SYMLINK_NOFOLLOW); }) != 0)
        return {{}, FailedWith(errno)};
    return {FactsOf(info).id, kSucceeded};
}

CallOutcome PosixFolder::RemoveFile(std::string_view name) {
    const std::string path(name);
    struct stat info {};
    if (RetryInterrupted([&] { return calls_.FStatAt(fd_, path.c_str(), info, AT_SYMLINK_NOFOLLOW); }) != 0)
        return errno == ENOENT ? kSucceeded : FailedWith(errno);
    if (S_ISDIR(info.st_mode)) return kSucceeded;
    if (RetryInterrupted([&] { return calls_.UnlinkAt(fd_, path.c_str()); }) != 0 && errno != ENOENT)
        return FailedWith(errno);
    DropLiveName(fd_, name);
    return kSucceeded;
}

CallOutcome PosixFolder::Link(std::string_view existing, std::string_view newName) {
    const std::string from(existing), to(newName);
    const CallOutcome linked = Done(RetryInterrupted([&] { return calls_.LinkAt(fd_, from.c_str(), to.c_str()); }));
    if (linked) AddLiveName(fd_, newName);
    return linked;
}

CallOutcome PosixFolder::Replace(std::string_view from, std::string_view to) {
    const std::string source(from), target(to);
    // A stop comes before the rename, with the name still to be removed, or after it.
    // Whatever the rename did, the name is no longer for a stop to remove: it holds the
    // user's text, or it is gone, or it holds the whole new text a failed rename leaves.
    const HeldSignals held;
    const CallOutcome renamed =
        Done(RetryInterrupted([&] { return calls_.RenameAt(fd_, source.c_str(), target.c_str()); }));
    DropLiveName(fd_, from);
    return renamed;
}

CallOutcome PosixFolder::Sync() {
    return Done(RetryInterrupted([&] { return calls_.FSync(fd_); }));
}

Listing PosixFolder::List(std::string_view pattern) { return ListFolder(calls_, fd_, pattern); }

OpenedFolder PosixFolder::OpenSubFolder(std::string_view name) {
    const std::string path(name);
    const int fd = RetryInterrupted(
        [&] { return calls_.OpenAt(fd_, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
    return TakeFolder(calls_, fd, errno, true, writebackStretch_);
}

// ".." is never a link; where this folder was moved to another, it leads there.
OpenedFolder PosixFolder::OpenParent() {
    const int fd =
        RetryInterrupted([&] { return calls_.OpenAt(fd_, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
    return TakeFolder(calls_, fd, errno, true, writebackStretch_);
}

OpenedFolder TakeFolder(SystemCalls& calls, int fd, int error, bool byName, std::size_t writebackStretch) {
    if (fd < 0) {
        // ELOOP by name: a link; ENOENT: gone, or never there.
        if (error == ENOTDIR || error == ENOENT || (byName && error == ELOOP))
            return {FolderStatus::kNotFolder, error, nullptr};
        if (error == EACCES || error == EPERM) return {FolderStatus::kDenied, error, nullptr};
        return {FolderStatus::kFailed, error, nullptr};
    }
    struct stat info {};
    if (RetryInterrupted([&] { return calls.FStat(fd, info); }) != 0) {
        const int failure = errno;
        (void)CloseFd(calls, fd);
        return {FolderStatus::kFailed, failure, nullptr};
    }
    return {FolderStatus::kOpened, 0, std::make_unique<PosixFolder>(calls, fd, FactsOf(info).id, writebackStretch)};
}

}  // namespace velmora::posix
