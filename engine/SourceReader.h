#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Buffers.h"
#include "engine/FileServices.h"

namespace velmora {

// The DOS end-of-text mark.
inline constexpr std::uint8_t kEndMark = 0x1A;

enum class ReadResult { kByte, kEndOfText, kFailed };

// The source as a text stream with one held-back byte. The text ends at the end of
// the file, where a trailing run of 0x1A end-of-text marks is dropped; a 0x1A that
// is followed by anything else is an ordinary byte.
class SourceReader {
public:
    explicit SourceReader(ReadableFile& file, std::size_t bufferSize = kBufferSize);

    // The end test. Refills an empty buffer; a failed refill ends the text and makes Close fail.
    bool AtEnd();
    // The held-back byte, else the next one; kEndOfText when only end marks were left.
    ReadResult Read(std::uint8_t& byte);
    // The next Read returns this byte.
    void HoldBack(std::uint8_t byte);

    // Bytes ready for bulk processing: empty while a held-back byte or end marks are pending.
    std::span<const std::uint8_t> Buffered() const;
    void Consume(std::size_t count);

    // How many bytes of the file were read or consumed, the held-back byte not among them.
    std::uint64_t Offset() const { return before_ + position_ - pendingEndMarks_ - (heldBack_ ? 1 : 0); }

    // Whether a refill failed, and why the last read failed.
    bool ReadFailed() const { return refillFailed_; }
    int FailureReason() const { return failureReason_; }

    // Closes the file; fails if that failed or a refill had failed.
    CallOutcome Close();

private:
    enum class Fill { kData, kEndOfFile, kFailed };
    Fill Refill();
    ReadResult ReadEndMarkRun(std::uint8_t& byte);

    ReadableFile& file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::uint64_t before_ = 0;  // bytes of the file before the buffer
    std::optional<std::uint8_t> heldBack_;
    std::size_t pendingEndMarks_ = 0;  // 0x1A bytes known to be followed by more text
    bool ended_ = false;
    bool refillFailed_ = false;
    int failureReason_ = 0;
};

}  // namespace velmora
