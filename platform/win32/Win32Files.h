#pragma once

#include <windows.h>

#include "FileServices.h"

namespace velmora::win32 {

// A file handle read with ReadFile.
class ReadableHandle final : public ReadableFile {
public:
    ReadableHandle(HANDLE handle, unsigned attributes) : handle_(handle), attributes_(attributes) {}
    ~ReadableHandle() override;
    std::ptrdiff_t Read(std::span<std::uint8_t> buffer) override;
    // The attributes the recoded file takes over (read-only, hidden, system, archive).
    unsigned Permissions() const override { return attributes_; }
    bool Close() override;

private:
    HANDLE handle_;
    unsigned attributes_;
};

// A new file written with WriteFile until every byte is out.
class WritableHandle final : public WritableFile {
public:
    explicit WritableHandle(HANDLE handle) : handle_(handle) {}
    ~WritableHandle() override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    // Gives the file the source's attributes and flushes it to the disk.
    bool Commit(unsigned attributes) override;
    bool Close() override;

private:
    HANDLE handle_;
};

}  // namespace velmora::win32
