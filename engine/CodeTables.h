#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Encoding indices: 0 to 4 are the 8-bit encodings (source or result),
// 5 and 6 are results only.
enum Encoding : int {
    kDos = 0,
    kWindows = 1,
    kMacintosh = 2,
    kKoi8r = 3,
    kIso88595 = 4,
    kTranslit = 5,
    kUnicode = 6,
};
inline constexpr int kSourceEncodingCount = 5;
inline constexpr int kEncodingCount = 7;

inline constexpr std::array<std::string_view, kEncodingCount> EncodingNames = {
    "DOS, OS/2", "Windows", "Macintosh", "KOI8-R", "ISO8859-5", "Транслит", "UNICODE",
};

inline constexpr std::size_t kCodeTableRows = 72;
using CodeTableRow = std::array<std::uint8_t, kSourceEncodingCount>;

// One row per character, one column per 8-bit encoding; 0 where the encoding lacks it.
extern const std::array<CodeTableRow, kCodeTableRows> CodeTable;

// Unicode code point of each Windows-1251 byte; kNoCharacter where there is none.
inline constexpr std::uint16_t kNoCharacter = 0xFFFF;
extern const std::array<std::uint16_t, 256> UnicodeTable;

// The index of the name that equals the text exactly, if any.
std::optional<int> EncodingIndex(std::string_view text);

}  // namespace velmora
