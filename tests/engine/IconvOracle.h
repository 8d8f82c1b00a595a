#pragma once

#include <array>
#include <optional>
#include <string>

namespace velmora::testing {

// What the system's iconv makes of each single byte of an 8-bit encoding: the
// Unicode code point, or nothing where the encoding has no character for it.
using ByteMeanings = std::array<std::optional<char32_t>, 256>;
ByteMeanings DecodeEveryByte(const std::string& iconvName);

}  // namespace velmora::testing
