/*
 * Turns file reads into a stream of text bytes served in a fixed order: the held-back byte, then
 * end marks already counted, then the buffer, which is refilled once used up. Read takes single
 * bytes, while Buffered and Consume take whole stretches; both move the same position. Once ended_
 * is set, the file is not read again.
 */
#include "engine/SourceReader.h"

namespace velmora {

SourceReader::SourceReader(ReadableFile& file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) {}

SourceReader::Fill SourceReader::Refill() {
    // Callers refill only a used-up buffer, so its whole length moves into before_ and Offset
    // stays the same. With end_ cleared before the read, a failure leaves an empty buffer and a
    // second refill counts nothing twice.
    before_ += end_;
    position_ = 0;
    end_ = 0;
    std::size_t count = 0;
    if (const CallOutcome read = file_.Read(buffer_, count); !read) {
        failureReason_ = read.reason;
        return Fill::kFailed;
    }
    if (count == 0) return Fill::kEndOfFile;
    end_ = count;
    return Fill::kData;
}

bool SourceReader::AtEnd() {
    if (heldBack_ || pendingEndMarks_ > 0) return false;
    if (ended_) return true;
    if (position_ < end_) return false;
    switch (Refill()) {
        case Fill::kData:
            return false;
        case Fill::kFailed:
            // AtEnd answers only yes or no, so the failure is remembered for ReadFailed and Close.
            // Read returns its own failures and leaves this flag alone.
            refillFailed_ = true;
            break;
        case Fill::kEndOfFile:
            break;
    }
    ended_ = true;
    return true;
}

ReadResult SourceReader::Read(std::uint8_t& byte) {
    if (heldBack_) {
        byte = *heldBack_;
        heldBack_.reset();
        return ReadResult::kByte;
    }
    if (pendingEndMarks_ > 0) {
        --pendingEndMarks_;
        byte = kEndMark;
        return ReadResult::kByte;
    }
    if (ended_) return ReadResult::kEndOfText;
    if (position_ == end_) {
        const Fill fill = Refill();
        if (fill == Fill::kFailed) return ReadResult::kFailed;
        if (fill == Fill::kEndOfFile) {
            ended_ = true;
            return ReadResult::kEndOfText;
        }
    }
    if (buffer_[position_] == kEndMark) return ReadEndMarkRun(byte);
    byte = buffer_[position_++];
    return ReadResult::kByte;
}

// Counts a run of end marks, reading on past the buffer, to learn whether text follows it.
ReadResult SourceReader::ReadEndMarkRun(std::uint8_t& byte) {
    std::size_t run = 0;
    for (;;) {
        while (position_ < end_ && buffer_[position_] == kEndMark) {
            ++position_;
            ++run;
        }
        if (position_ < end_) break;
        const Fill fill = Refill();
        if (fill == Fill::kFailed) return ReadResult::kFailed;
        if (fill == Fill::kEndOfFile) {
            ended_ = true;
            return ReadResult::kEndOfText;
        }
    }
    // For 1A 1A 41 the run is 2: this call returns one mark, one stays pending, and 41 waits in
    // the buffer.
    pendingEndMarks_ = run - 1;
    byte = kEndMark;
    return ReadResult::kByte;
}

void SourceReader::HoldBack(std::uint8_t byte) { heldBack_ = byte; }

std::span<const std::uint8_t> SourceReader::Buffered() const {
    // The position is already past these bytes, so handing out the buffer now would put later text
    // before them.
    if (heldBack_ || pendingEndMarks_ > 0) return {};
    return std::span<const std::uint8_t>(buffer_).subspan(position_, end_ - position_);
}

void SourceReader::Consume(std::size_t count) { position_ += count; }

CallOutcome SourceReader::Close() {
    const CallOutcome closed = file_.Close();
    if (refillFailed_) return FailedWith(failureReason_);
    return closed;
}

}  // namespace velmora
