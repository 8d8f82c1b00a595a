#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

inline constexpr char32_t kByteOrderMark = 0xFEFF;
inline constexpr char32_t kLastCharacter = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
constexpr bool IsContinuationByte(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// How many bytes a UTF-8 sequence that begins with this byte has: 1 to 4, or 0 for a
// byte that begins none (a continuation byte, C0, C1, F5-FF).
constexpr std::size_t Utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// One character read from the start of some bytes.
struct DecodedCharacter {
    char32_t character = 0;
    std::size_t length = 0;  // 0: the bytes begin no valid sequence
};

// Strict UTF-8: no overlong forms, nothing beyond U+10FFFF, no surrogates. bytes holds
// the whole sequence that its first byte announces.
DecodedCharacter DecodeUtf8(std::span<const std::uint8_t> bytes);

// The same, but a surrogate written as a three-byte sequence is read as itself: the
// form in which a lone UTF-16 surrogate travels.
DecodedCharacter DecodeUtf8AllowingSurrogates(std::span<const std::uint8_t> bytes);

// Writes the character's UTF-8 bytes (1 to 4) to out; a surrogate gets its three-byte form.
std::size_t EncodeUtf8(char32_t character, std::uint8_t* out);

}  // namespace velmora
