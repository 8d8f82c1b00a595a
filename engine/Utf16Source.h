#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/FileServices.h"

namespace velmora {

// A UTF-16 file read as UTF-8, so that one reader and one line-break converter serve
// every Unicode source. The byte order is the byte order mark's, which is not text;
// without one it is the order given. A lone surrogate comes out in its three-byte form
// and an odd last byte as 0xFF, so that the reader of the UTF-8 finds them where they are.
class Utf16Source final : public ReadableFile {
public:
    Utf16Source(ReadableFile& file, bool bigEndianWithoutMark, std::size_t bufferSize);

    CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) override;
    CallOutcome Rewind() override;
    const FileFacts& Facts() const override { return file_.Facts(); }
    TakenLock Lock(LockWait wait) override { return file_.Lock(wait); }
    CallOutcome Close() override { return file_.Close(); }

private:
    // Converts the next raw bytes into out_; ended at the end of the file.
    CallOutcome Convert(bool& ended);
    void Put(char32_t character);
    void PutUnit(char16_t unit);

    ReadableFile& file_;
    bool defaultBigEndian_;
    bool bigEndian_;
    bool started_ = false;
    std::vector<std::uint8_t> raw_;
    std::size_t rawKept_ = 0;  // an odd byte carried over from the last read
    std::optional<char16_t> highSurrogate_;
    std::vector<std::uint8_t> out_;
    std::size_t outTaken_ = 0;
    bool ended_ = false;
};

}  // namespace velmora
