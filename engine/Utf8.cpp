/*
 * Translates between characters and UTF-8 bytes. Both public decoders share Decode and differ only
 * in whether surrogates pass; EncodeUtf8 checks nothing and leaves the character's range and the
 * room in out to its caller.
 */
#include "engine/Utf8.h"

namespace velmora {
namespace {

// The smallest character each sequence length may carry; anything less is overlong.
constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};

DecodedCharacter Decode(std::span<const std::uint8_t> bytes, bool allowSurrogates) {
    if (bytes.empty()) return {};
    const std::size_t length = Utf8SequenceLength(bytes[0]);
    // A sequence cut short gives length 0 just as an invalid one does, so a caller cannot tell
    // them apart by the result.
    if (length == 0 || bytes.size() < length) return {};
    if (length == 1) return {bytes[0], 1};
    // Strips the length bits from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t c = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(bytes[i])) return {};
        c = c << 6 | (bytes[i] & 0x3F);
    }
    // E0 80 80 has the shape of three bytes but carries 0, which is below 0x800, so it is refused.
    if (c < kSmallest[length] || c > kLastCharacter) return {};
    if (IsSurrogate(c) && !allowSurrogates) return {};
    return {c, length};
}

}  // namespace

DecodedCharacter DecodeUtf8(std::span<const std::uint8_t> bytes) { return Decode(bytes, false); }

DecodedCharacter DecodeUtf8AllowingSurrogates(std::span<const std::uint8_t> bytes) { return Decode(bytes, true); }

std::size_t EncodeUtf8(char32_t c, std::uint8_t* out) {
    if (c < 0x80) {
        out[0] = static_cast<std::uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | c >> 6);
        out[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        // U+20AC, for example, splits into 2, 02 and 2C (hex) and becomes E2 82 AC.
        out[0] = static_cast<std::uint8_t>(0xE0 | c >> 12);
        out[1] = static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<std::uint8_t>(0xF0 | c >> 18);
    out[1] = static_cast<std::uint8_t>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace velmora
