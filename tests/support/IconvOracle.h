#pragma once

#include <array>
#include <optional>
#include <string>

namespace velmora::testing {

// What the system's iconv makes of each single byte of an 8-bit encoding: the
// Unicode code point, or nothing where the encoding has no character for it.
// iconv's names of the five 8-bit encodings, in the order of their indices.
inline constexpr std::array<const char*, 5> kIconvNames = {"CP866", "CP1251", "MAC-CYRILLIC", "KOI8-R", "ISO-8859-5"};

using ByteMeanings = std::array<std::optional<char32_t>, 256>;
ByteMeanings DecodeEveryByte(const std::string& iconvName);

// The text converted by the system's iconv; throws where iconv fails.
std::string Convert(const std::string& text, const std::string& from, const std::string& to);

}  // namespace velmora::testing
