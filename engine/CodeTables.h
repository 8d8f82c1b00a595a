#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Encodings.h"

namespace velmora {

inline constexpr std::size_t kCodeTableRows = 72;
using CodeTableRow = std::array<std::uint8_t, kEightBitCount>;

// One row per character, one column per 8-bit encoding; 0 where the encoding lacks it.
extern const std::array<CodeTableRow, kCodeTableRows> CodeTable;

// Unicode code point of each Windows-1251 byte; kNoCharacter where there is none.
inline constexpr std::uint16_t kNoCharacter = 0xFFFF;
extern const std::array<std::uint16_t, 256> UnicodeTable;

}  // namespace velmora
