#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "FileServices.h"

namespace velmora::testing {

// A source held in memory that hands out at most chunkSize bytes per read, so short
// reads split the text at every possible place.
class MemorySource final : public ReadableFile {
public:
    MemorySource(std::span<const std::uint8_t> bytes, std::size_t chunkSize) : bytes_(bytes), chunkSize_(chunkSize) {}
    std::ptrdiff_t Read(std::span<std::uint8_t> buffer) override {
        const std::size_t count = std::min({buffer.size(), chunkSize_, bytes_.size() - position_});
        if (count > 0) std::memcpy(buffer.data(), bytes_.data() + position_, count);
        position_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }
    unsigned Permissions() const override { return 0644; }
    bool Close() override { return true; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t chunkSize_;
    std::size_t position_ = 0;
};

class MemoryTarget final : public WritableFile {
public:
    bool Write(std::span<const std::uint8_t> bytes) override {
        written.insert(written.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool Commit(unsigned) override { return true; }
    bool Close() override { return true; }

    std::vector<std::uint8_t> written;
};

}  // namespace velmora::testing
