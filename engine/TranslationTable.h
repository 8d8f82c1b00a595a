#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// Entry b is the byte that input byte b becomes before the result's output rule.
using TranslationTable = std::array<std::uint8_t, 256>;

// source is 0 to 4, result 0 to 6; results 5 and 6 go through Windows-1251.
TranslationTable BuildTranslationTable(int source, int result);

}  // namespace velmora
