/*
 * Converts between UTF-8 and UTF-16 one character at a time. Characters from 0x10000 up are split
 * into a surrogate pair one way and joined again the other. Neither direction reports an error:
 * malformed UTF-8 bytes become replacement characters, and lone surrogates pass through.
 */
#include "platform/win32/WideText.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/Utf8.h"

namespace velmora::win32 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character at text[at], a lone surrogate's three-byte form included, or kReplacement
// for one byte that begins no valid sequence; advances at.
char32_t DecodeAt(std::string_view text, std::size_t& at) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data()) + at;
    // Clamped so that a sequence cut off by the end of the text is not read past it. The caller
    // must ensure at is below text.size().
    const std::size_t length = std::min(Utf8SequenceLength(bytes[0]), text.size() - at);
    const DecodedCharacter decoded = DecodeUtf8AllowingSurrogates(std::span(bytes, length));
    if (decoded.length == 0) {
        // Skips a single byte, so decoding resumes at the very next one and a valid character
        // after a bad byte is kept.
        ++at;
        return kReplacement;
    }
    at += decoded.length;
    return decoded.character;
}

void AppendUtf8(char32_t character, std::string& out) {
    std::uint8_t bytes[4];
    out.append(reinterpret_cast<const char*>(bytes), EncodeUtf8(character, bytes));
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring wide;
    // Enough for any input, since no UTF-8 sequence yields more units than it has bytes.
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t point = DecodeAt(text, at);
        if (point >= 0x10000) {
            // For 0x1F600 the offset is 0xF600: its upper bits give 0xD83D and its low ten bits
            // give 0xDE00.
            wide += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(point);
        }
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[at]));
        if (IsHighSurrogate(unit) && at + 1 < text.size()) {
            const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(text[at + 1]));
            if (IsLowSurrogate(next)) {
                // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is
                // 0x1F600.
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), out);
                ++at;
                continue;
            }
        }
        // Reached by ordinary units and by surrogates without a partner, including a high one at
        // the very end.
        AppendUtf8(unit, out);
    }
    return out;
}

}  // namespace velmora::win32
