#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Buffers.h"
#include "engine/FileServices.h"

namespace velmora {

// Buffered byte writer of the temporary file. A failed write shows on the Put that
// finds the buffer full; a failure of the last, partial buffer shows on Close.
class TempWriter {
public:
    explicit TempWriter(WritableFile& file, std::size_t bufferSize = kBufferSize);

    bool Put(std::uint8_t byte) {
        if (used_ == buffer_.size() && !Flush()) return false;
        buffer_[used_++] = byte;
        return true;
    }

    // Free space for bulk writing, then how much of it was filled.
    std::span<std::uint8_t> Room() { return std::span<std::uint8_t>(buffer_).subspan(used_); }
    void Advance(std::size_t count) { used_ += count; }

    // Why the last write failed.
    int FailureReason() const { return failureReason_; }

    // Writes what is left, gives the file what it takes over from the source, makes it
    // durable and closes it.
    CallOutcome Close(const FileFacts& source);
    // The same but for the flush and the closing, left to a batch that flushes its files together.
    CallOutcome Complete(const FileFacts& source);

    // The bytes handed to the file so far.
    std::uint64_t Written() const { return written_; }

private:
    bool Flush();

    WritableFile& file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    int failureReason_ = 0;
};

}  // namespace velmora
