#pragma once

#include <array>
#include <cstdint>

#include "TranslationTable.h"

namespace velmora {

// What one input byte (neither CR nor LF) becomes in the result: 0, 1 or 2 bytes.
struct OutputBytes {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 2> bytes{};
};
using OutputTable = std::array<OutputBytes, 256>;

// Folds the translation table and the result's output rule into one lookup per byte.
OutputTable BuildOutputTable(Encoding result, const TranslationTable& translation);

// The byte order mark written first for the result UNICODE.
inline constexpr std::array<std::uint8_t, 2> kUtf16LeMark = {0xFF, 0xFE};

}  // namespace velmora
