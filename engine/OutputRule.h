#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/Encodings.h"

namespace velmora {

// What one input byte (neither CR nor LF) becomes in the result: 0 to 3 bytes.
struct OutputBytes {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 3> bytes{};
};
using OutputTable = std::array<OutputBytes, 256>;

// Folds the translation table and the result's output rule into one lookup per byte of
// an 8-bit source. UTF-8 results take every byte's own character.
OutputTable BuildOutputTable(SourceEncoding eightBitSource, Encoding target);

// The longest output of one character of an 8-bit source.
constexpr std::size_t LongestOutput(Encoding target) { return IsEightBit(target) ? 1 : IsUtf8(target) ? 3 : 2; }

// What the result's file begins with: the byte order mark of UNICODE and of UTF-8 with BOM.
std::span<const std::uint8_t> PreambleOf(Encoding target);

}  // namespace velmora
