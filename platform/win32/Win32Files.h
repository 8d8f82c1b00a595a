#pragma once

#include <windows.h>

#include "engine/FileServices.h"
#include "platform/win32/SystemCalls.h"

namespace velmora::win32 {

// The last error of the calling thread as a failed outcome.
CallOutcome LastError();

// Which file a handle is open on, from its volume and file index.
FileId IdOf(const BY_HANDLE_FILE_INFORMATION& info);

// Closes a handle once; later calls find it closed.
CallOutcome CloseOnce(SystemCalls& calls, HANDLE& handle);

// A file handle read with ReadFile.
class ReadableHandle final : public ReadableFile {
public:
    ReadableHandle(SystemCalls& calls, HANDLE handle, const FileFacts& facts)
        : calls_(calls), handle_(handle), facts_(facts) {}
    ~ReadableHandle() override;
    CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) override;
    CallOutcome Rewind() override;
    // Its permissions are the attributes the recoded file takes over (read-only, hidden,
    // system, archive).
    const FileFacts& Facts() const override { return facts_; }
    TakenLock Lock(LockWait wait) override;
    CallOutcome Close() override;

private:
    SystemCalls& calls_;
    HANDLE handle_;
    FileFacts facts_;
};

// A new file written with WriteFile until every byte is out.
class WritableHandle final : public WritableFile {
public:
    WritableHandle(SystemCalls& calls, HANDLE handle, FileId id) : calls_(calls), handle_(handle), id_(id) {}
    ~WritableHandle() override;
    CallOutcome Write(std::span<const std::uint8_t> bytes) override;
    // Gives the file the source's attributes and flushes it to the disk.
    CallOutcome Settle(const FileFacts& source) override;
    CallOutcome Flush() override;
    FileId Id() const override { return id_; }
    CallOutcome Close() override;

private:
    SystemCalls& calls_;
    HANDLE handle_;
    FileId id_;
};

}  // namespace velmora::win32
