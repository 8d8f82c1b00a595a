#pragma once

#include "FileServices.h"
#include "SystemCalls.h"

namespace velmora::posix {

// The facts the engine keeps of a file, from its fstat.
FileFacts FactsOf(const struct stat& info);

// Closes a descriptor; EINTR leaves it closed all the same on this system.
Result CloseFd(SystemCalls& calls, int fd);

// A file descriptor read with read(2).
class ReadableFd final : public ReadableFile {
public:
    ReadableFd(SystemCalls& calls, int fd, const FileFacts& facts) : calls_(calls), fd_(fd), facts_(facts) {}
    ~ReadableFd() override;
    Result Read(std::span<std::uint8_t> buffer, std::size_t& count) override;
    const FileFacts& Facts() const override { return facts_; }
    Result Close() override;

private:
    SystemCalls& calls_;
    int fd_;
    FileFacts facts_;
};

// A file descriptor written with write(2) until every byte is out.
class WritableFd final : public WritableFile {
public:
    WritableFd(SystemCalls& calls, int fd, const struct stat& made);
    ~WritableFd() override;
    Result Write(std::span<const std::uint8_t> bytes) override;
    Result Commit(const FileFacts& source) override;
    FileId Id() const override { return id_; }
    Result Close() override;

private:
    Result GiveOwner(const FileFacts& source);

    SystemCalls& calls_;
    int fd_;
    FileId id_;
    uid_t owner_;
    gid_t group_;
};

}  // namespace velmora::posix
