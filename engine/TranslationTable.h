#pragma once

#include <array>
#include <cstdint>

#include "engine/Encodings.h"

namespace velmora {

// Entry b is the byte that input byte b becomes before the result's output rule.
using TranslationTable = std::array<std::uint8_t, 256>;

// Every result but the 8-bit ones goes through Windows-1251.
TranslationTable BuildTranslationTable(SourceEncoding source, Encoding target);

}  // namespace velmora
