#pragma once

#include <memory>

#include "engine/FileServices.h"
#include "platform/posix/BackgroundFlush.h"
#include "platform/posix/SystemCalls.h"

namespace velmora::posix {

// The facts the engine keeps of a file, from its fstat.
FileFacts FactsOf(const struct stat& info);

// Closes a descriptor; EINTR leaves it closed all the same on this system.
CallOutcome CloseFd(SystemCalls& calls, int fd);

// A file descriptor read with read(2).
class ReadableFd final : public ReadableFile {
public:
    ReadableFd(SystemCalls& calls, int fd, const FileFacts& facts) : calls_(calls), fd_(fd), facts_(facts) {}
    ~ReadableFd() override;
    CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) override;
    CallOutcome Rewind() override;
    const FileFacts& Facts() const override { return facts_; }
    TakenLock Lock(LockWait wait) override;
    CallOutcome Close() override;

private:
    SystemCalls& calls_;
    int fd_;
    FileFacts facts_;
};

// How much of a new file is written before the disk is asked to start on it: long runs
// for the disk, and little left for the closing fsync.
inline constexpr std::size_t kWritebackStretch = 8 << 20;

// A file descriptor written with write(2) until every byte is out, whose writeback and
// flushes begin stretch by stretch while the writing goes on.
class WritableFd final : public WritableFile {
public:
    WritableFd(SystemCalls& calls, int fd, const struct stat& made, std::size_t writebackStretch);
    ~WritableFd() override;
    CallOutcome Write(std::span<const std::uint8_t> bytes) override;
    CallOutcome Settle(const FileFacts& source) override;
    CallOutcome Flush() override;
    FileId Id() const override { return id_; }
    CallOutcome Close() override;

private:
    void StartWriteback();
    CallOutcome GiveOwner(const FileFacts& source);

    SystemCalls& calls_;
    int fd_;
    FileId id_;
    uid_t owner_;
    gid_t group_;
    std::size_t writebackStretch_;
    off_t written_ = 0;
    off_t writebackFrom_ = 0;  // where the bytes not yet handed to the disk begin
    bool writebackRefused_ = false;
    std::unique_ptr<BackgroundFlush> flush_;  // from the first stretch on, so small files need no thread
};

}  // namespace velmora::posix
