#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Encodings.h"

namespace velmora {

// The Unicode character of every byte of each 8-bit encoding, as its code page defines
// it; Mac OS Cyrillic as in Mac OS 9 and later (0xFF is the euro sign). Windows-1251
// leaves 0x98 undefined: it stands for U+0098, so that the byte survives a round trip.
extern const std::array<std::array<char16_t, 256>, kEightBitCount> kCharacterOf;

inline char16_t CharacterOf(SourceEncoding eightBit, std::uint8_t byte) {
    return kCharacterOf[IndexOf(eightBit)][byte];
}

// The byte of every character of the Basic Multilingual Plane in the 8-bit encoding; 0
// where the encoding lacks it (and for U+0000, which is byte 0 everywhere).
using ByteTable16 = std::array<std::uint8_t, 0x10000>;
const ByteTable16& BytesOf(SourceEncoding eightBit);

// The byte of every two-byte UTF-8 sequence, read as a big-endian 16-bit number, in the
// 8-bit encoding; 0 where the sequence is no valid UTF-8 or the encoding lacks its character.
const ByteTable16& BytesOfPairs(SourceEncoding eightBit);

// The byte of the character in the 8-bit encoding; nullopt where the encoding lacks it.
std::optional<std::uint8_t> ByteOf(SourceEncoding eightBit, char32_t character);

}  // namespace velmora
