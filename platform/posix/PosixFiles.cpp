#include "platform/posix/PosixFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace velmora::posix {
namespace {

constexpr mode_t kPermissionBits = 07777;

}  // namespace

FileFacts FactsOf(const struct stat& info) {
    return {{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)},
            static_cast<unsigned>(info.st_mode & kPermissionBits),
            static_cast<std::int64_t>(info.st_uid),
            static_cast<std::int64_t>(info.st_gid)};
}

CallOutcome CloseFd(SystemCalls& calls, int fd) {
    if (calls.Close(fd) == 0 || errno == EINTR) return kSucceeded;
    return FailedWith(errno);
}

ReadableFd::~ReadableFd() { (void)Close(); }

CallOutcome ReadableFd::Read(std::span<std::uint8_t> buffer, std::size_t& count) {
    const ssize_t read = RetryInterrupted([&] { return calls_.Read(fd_, buffer.data(), buffer.size()); });
    if (read < 0) return FailedWith(errno);
    count = static_cast<std::size_t>(read);
    return kSucceeded;
}

CallOutcome ReadableFd::Rewind() {
    if (calls_.LSeek(fd_, 0, SEEK_SET) != 0) return FailedWith(errno);
    return kSucceeded;
}

namespace {

// An exclusive flock on a descriptor of its own, so that it outlives the file's closing.
class FlockedFd final : public FileLock {
public:
    FlockedFd(SystemCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    ~FlockedFd() override { (void)CloseFd(calls_, fd_); }
    FlockedFd(const FlockedFd&) = delete;
    FlockedFd& operator=(const FlockedFd&) = delete;

private:
    SystemCalls& calls_;
    int fd_;
};

// Where the file system keeps no such locks (some network file systems) runs go unguarded.
bool NoLocksHere(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EBADF || error == EINVAL; }

}  // namespace

TakenLock ReadableFd::Lock(LockWait wait) {
    const int fd = RetryInterrupted([&] { return calls_.Dup(fd_); });
    if (fd < 0) return {nullptr, errno};
    const int operation = LOCK_EX | (wait == LockWait::kNoWait ? LOCK_NB : 0);
    if (RetryInterrupted([&] { return calls_.Flock(fd, operation); }) != 0) {
        const int error = errno;
        (void)CloseFd(calls_, fd);
        if (error == EWOULDBLOCK && wait == LockWait::kNoWait) return {nullptr, 0, true};
        if (NoLocksHere(error)) return {std::make_unique<FileLock>(), 0};
        return {nullptr, error};
    }
    return {std::make_unique<FlockedFd>(calls_, fd), 0};
}

CallOutcome ReadableFd::Close() {
    if (fd_ < 0) return kSucceeded;
    const int fd = fd_;
    fd_ = -1;
    return CloseFd(calls_, fd);
}

WritableFd::WritableFd(SystemCalls& calls, int fd, const struct stat& made, std::size_t writebackStretch)
    : calls_(calls),
      fd_(fd),
      id_(FactsOf(made).id),
      owner_(made.st_uid),
      group_(made.st_gid),
      writebackStretch_(writebackStretch) {}

WritableFd::~WritableFd() { (void)Close(); }

CallOutcome WritableFd::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = RetryInterrupted([&] { return calls_.Write(fd_, bytes.data(), bytes.size()); });
        if (written < 0) return FailedWith(errno);
        if (written == 0) return FailedWith(0);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        written_ += written;
    }
    StartWriteback();
    return kSucceeded;
}

// Starts the writeback of the finished stretch without waiting for it, and has the disk's
// cache flushed behind it, so the disk works while the text is still being recoded. A
// refused writeback leaves every byte to the fsync in Flush, which writes them all again
// and fails in turn if they cannot reach the disk. A write that fails later on its way to
// the disk is reported to the next flush or to the fsync, and either fails Flush.
void WritableFd::StartWriteback() {
    if (writebackRefused_ || static_cast<std::size_t>(written_ - writebackFrom_) < writebackStretch_) return;
    if (RetryInterrupted([&] {
            return calls_.SyncFileRange(fd_, writebackFrom_, written_ - writebackFrom_, SYNC_FILE_RANGE_WRITE);
        }) != 0) {
        writebackRefused_ = true;
        return;
    }
    writebackFrom_ = written_;
    try {
        if (!flush_) flush_ = std::make_unique<BackgroundFlush>(calls_, fd_);
        flush_->Request();
    } catch (const std::system_error&) {
        // No thread to spare: the fsync in Flush flushes it all at the end.
    }
}

// The owner first: giving a file away clears its set-user-ID and set-group-ID bits.
CallOutcome WritableFd::Settle(const FileFacts& source) {
    if (const CallOutcome given = GiveOwner(source); !given) return given;
    if (RetryInterrupted([&] { return calls_.FChmod(fd_, static_cast<mode_t>(source.permissions)); }) != 0)
        return FailedWith(errno);
    return kSucceeded;
}

CallOutcome WritableFd::Flush() {
    if (flush_) {
        if (const int failure = flush_->Finish()) return FailedWith(failure);
    }
    if (RetryInterrupted([&] { return calls_.FSync(fd_); }) != 0) return FailedWith(errno);
    return kSucceeded;
}

// A program without the right to give files away cannot keep another's owner, and is
// refused; with the right, a refusal is a failure like any other.
CallOutcome WritableFd::GiveOwner(const FileFacts& source) {
    if (source.owner < 0 || (source.owner == owner_ && source.group == group_)) return kSucceeded;
    const auto owner = static_cast<uid_t>(source.owner);
    const auto group = static_cast<gid_t>(source.group);
    if (RetryInterrupted([&] { return calls_.FChown(fd_, owner, group); }) == 0) return kSucceeded;
    const int error = errno;
    if (error == EPERM && !calls_.Privileged()) return kSucceeded;
    return FailedWith(error);
}

CallOutcome WritableFd::Close() {
    flush_.reset();  // before the descriptor it flushes is gone
    if (fd_ < 0) return kSucceeded;
    const int fd = fd_;
    fd_ = -1;
    return CloseFd(calls_, fd);
}

}  // namespace velmora::posix
