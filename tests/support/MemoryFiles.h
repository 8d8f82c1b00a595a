/*
 * Stands in for files on disk with buffers in memory: the source reads from bytes it is given, and
 * the target appends what is written to a public vector for the test to inspect. Apart from
 * reading, rewinding and writing, the operations do nothing and report success.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/FileServices.h"

namespace velmora::testing {

// A source held in memory that hands out at most chunkSize bytes per read, so short
// reads split the text at every possible place.
class MemorySource final : public ReadableFile {
public:
    // The bytes are not copied, so they must outlive the source.
    MemorySource(std::span<const std::uint8_t> bytes, std::size_t chunkSize) : bytes_(bytes), chunkSize_(chunkSize) {}
    CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) override {
        // Ten bytes with chunkSize 4 and a buffer of 8 come out as 4, 4 and 2; the next read gives
        // 0, the end.
        count = std::min({buffer.size(), chunkSize_, bytes_.size() - position_});
        if (count > 0) std::memcpy(buffer.data(), bytes_.data() + position_, count);
        position_ += count;
        return kSucceeded;
    }
    CallOutcome Rewind() override {
        position_ = 0;
        return kSucceeded;
    }
    const FileFacts& Facts() const override { return facts_; }
    TakenLock Lock(LockWait) override { return {std::make_unique<FileLock>(), 0}; }
    CallOutcome Close() override { return kSucceeded; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t chunkSize_;
    std::size_t position_ = 0;
    FileFacts facts_{{}, 0644};
};

class MemoryTarget final : public WritableFile {
public:
    CallOutcome Write(std::span<const std::uint8_t> bytes) override {
        written.insert(written.end(), bytes.begin(), bytes.end());
        return kSucceeded;
    }
    CallOutcome Settle(const FileFacts&) override { return kSucceeded; }
    CallOutcome Flush() override { return kSucceeded; }
    FileId Id() const override { return {}; }
    CallOutcome Close() override { return kSucceeded; }

    std::vector<std::uint8_t> written;
};

}  // namespace velmora::testing
