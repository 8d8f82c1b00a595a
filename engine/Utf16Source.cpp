/*
 * Converts UTF-16 to UTF-8 while it is being read. Read serves bytes from out_ and calls Convert
 * for another raw block only once they are used up; Convert forms units and PutUnit joins
 * surrogate pairs. An odd byte and a high surrogate are carried from block to block, so Rewind has
 * to clear them along with the detected byte order.
 */
#include "engine/Utf16Source.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Utf8.h"

namespace velmora {
namespace {

constexpr std::uint8_t kOddLastByte = 0xFF;  // begins no UTF-8 sequence

}  // namespace

// The raw buffer gets an even size of at least 4 (7 becomes 6), so a kept odd byte always leaves
// room to read more.
Utf16Source::Utf16Source(ReadableFile& file, bool bigEndianWithoutMark, std::size_t bufferSize)
    : file_(file),
      defaultBigEndian_(bigEndianWithoutMark),
      bigEndian_(bigEndianWithoutMark),
      raw_(std::max<std::size_t>(bufferSize, 4) & ~std::size_t{1}) {}

CallOutcome Utf16Source::Rewind() {
    bigEndian_ = defaultBigEndian_;
    started_ = false;
    rawKept_ = 0;
    highSurrogate_.reset();
    out_.clear();
    outTaken_ = 0;
    ended_ = false;
    return file_.Rewind();
}

CallOutcome Utf16Source::Read(std::span<std::uint8_t> buffer, std::size_t& count) {
    // A block may yield no bytes, for instance a mark alone or half a surrogate pair. Returning
    // then would give a count of 0, which means the end, so the loop goes on.
    while (outTaken_ == out_.size() && !ended_) {
        out_.clear();
        outTaken_ = 0;
        if (const CallOutcome converted = Convert(ended_); !converted) return converted;
    }
    count = std::min(buffer.size(), out_.size() - outTaken_);
    if (count > 0) std::memcpy(buffer.data(), out_.data() + outTaken_, count);
    outTaken_ += count;
    return kSucceeded;
}

CallOutcome Utf16Source::Convert(bool& ended) {
    std::size_t count = 0;
    if (const CallOutcome read = file_.Read(std::span(raw_).subspan(rawKept_), count); !read) return read;
    if (count == 0) {
        // No partner can come any more; the surrogate goes out before the odd byte to keep the
        // file's order.
        if (highSurrogate_) Put(*std::exchange(highSurrogate_, std::nullopt));
        if (rawKept_ > 0) out_.push_back(kOddLastByte);
        rawKept_ = 0;
        ended = true;
        return kSucceeded;
    }
    const std::size_t available = rawKept_ + count;
    std::size_t i = 0;
    for (; i + 2 <= available; i += 2) {
        const auto unit = static_cast<char16_t>(bigEndian_ ? raw_[i] << 8 | raw_[i + 1] : raw_[i + 1] << 8 | raw_[i]);
        if (!started_) {
            started_ = true;
            if (unit == 0xFEFF) continue;
            // A mark read in the wrong byte order: FF FE taken as big-endian gives 0xFFFE, and the
            // units after it are read the other way round.
            if (unit == 0xFFFE) {
                bigEndian_ = !bigEndian_;
                continue;
            }
        }
        PutUnit(unit);
    }
    rawKept_ = available - i;
    if (rawKept_ > 0) raw_[0] = raw_[i];
    return kSucceeded;
}

void Utf16Source::PutUnit(char16_t unit) {
    if (highSurrogate_) {
        const char16_t high = *std::exchange(highSurrogate_, std::nullopt);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            Put(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // The high surrogate was alone. The new unit is then judged afresh, as it may itself begin
        // a pair.
        Put(high);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
        return;
    }
    Put(unit);
}

void Utf16Source::Put(char32_t character) {
    std::uint8_t bytes[4];
    const std::size_t n = EncodeUtf8(character, bytes);
    out_.insert(out_.end(), bytes, bytes + n);
}

}  // namespace velmora
