#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velmora::reference {

// The character of every byte of an 8-bit encoding (0-4), from the C library's iconv;
// Windows-1251 keeps its undefined 0x98 as U+0098, Mac Cyrillic has the euro at 0xFF.
const std::vector<char32_t>& CharactersOf(int encoding);

// Where a UTF-8 text stops being recodable: at bytes that are no UTF-8, or at a
// character the result has no place for.
struct Fault {
    std::size_t offset = 0;
    char32_t character = 0;  // the character without a place, or an encoded surrogate
    bool notText = false;
    bool operator==(const Fault&) const = default;
};

// A UTF-8 text (its trailing end marks already dropped) as characters with the offset
// of each; a leading byte order mark is no text. Stops at the first bytes that are no
// UTF-8, which fault then tells.
struct Character {
    char32_t value;
    std::size_t offset;
};
std::vector<Character> DecodeUtf8Text(std::span<const std::uint8_t> text, std::optional<Fault>& fault);

// The bytes of the character in the result (0-8), or nullopt where it has no place.
std::optional<std::vector<std::uint8_t>> EncodeCharacter(char32_t c, int result);

}  // namespace velmora::reference
