#pragma once

#include "FileServices.h"

namespace velmora::posix {

// A file descriptor read with read(2), retried on EINTR.
class ReadableFd final : public ReadableFile {
public:
    ReadableFd(int fd, unsigned permissions) : fd_(fd), permissions_(permissions) {}
    ~ReadableFd() override;
    std::ptrdiff_t Read(std::span<std::uint8_t> buffer) override;
    unsigned Permissions() const override { return permissions_; }
    bool Close() override;

private:
    int fd_;
    unsigned permissions_;
};

// A file descriptor written with write(2) until every byte is out.
class WritableFd final : public WritableFile {
public:
    explicit WritableFd(int fd) : fd_(fd) {}
    ~WritableFd() override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    bool Commit(unsigned permissions) override;
    bool Close() override;

private:
    int fd_;
};

}  // namespace velmora::posix
