#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The encodings by the names the user picks them under.
namespace velmora {

// The results, in the order of the window's result box: the seven of old, then UTF-8
// without and with a byte order mark.
enum class Encoding : std::uint8_t {
    kDos,
    kWindows,
    kMacintosh,
    kKoi8r,
    kIso88595,
    kTranslit,
    kUnicode,
    kUtf8,
    kUtf8Bom,
};
// What a text is read in: the five 8-bit encodings (the code table's columns), then
// UTF-8 and UTF-16 ("UNICODE").
enum class SourceEncoding : std::uint8_t { kDos, kWindows, kMacintosh, kKoi8r, kIso88595, kUtf8, kUtf16 };
inline constexpr std::size_t kEightBitCount = 5;
inline constexpr std::size_t kEncodingCount = 9;

inline constexpr std::array<std::string_view, kEncodingCount> EncodingNames = {
    "DOS, OS/2", "Windows", "Macintosh", "KOI8-R", "ISO8859-5", "Транслит", "UNICODE", "UTF-8", "UTF-8 с BOM",
};
inline constexpr std::array<SourceEncoding, kEightBitCount> kEightBitEncodings = {
    SourceEncoding::kDos,   SourceEncoding::kWindows,  SourceEncoding::kMacintosh,
    SourceEncoding::kKoi8r, SourceEncoding::kIso88595,
};
// A source as the user chooses it: one of the encodings, or none, to detect each file's own.
using SourceChoice = std::optional<SourceEncoding>;
inline constexpr SourceChoice kDetectedSource = std::nullopt;
// The source box's last item, which chooses detection.
inline constexpr std::string_view kDetectedSourceName = "Автоопределение";
// The source box's items: the five 8-bit encodings, UTF-8, UNICODE, then detection.
inline constexpr std::array<std::string_view, 8> kSourceBoxItems = {
    EncodingNames[0], EncodingNames[1], EncodingNames[2], EncodingNames[3],
    EncodingNames[4], EncodingNames[7], EncodingNames[6], kDetectedSourceName,
};

inline constexpr std::array<Encoding, kEncodingCount> kEncodings = {
    Encoding::kDos,      Encoding::kWindows, Encoding::kMacintosh, Encoding::kKoi8r,   Encoding::kIso88595,
    Encoding::kTranslit, Encoding::kUnicode, Encoding::kUtf8,      Encoding::kUtf8Bom,
};

constexpr std::size_t IndexOf(Encoding encoding) { return static_cast<std::size_t>(encoding); }
constexpr std::size_t IndexOf(SourceEncoding encoding) { return static_cast<std::size_t>(encoding); }
constexpr bool IsEightBit(SourceEncoding encoding) { return IndexOf(encoding) < kEightBitCount; }
constexpr bool IsEightBit(Encoding encoding) { return IndexOf(encoding) < kEightBitCount; }
constexpr bool IsUtf8(Encoding encoding) { return encoding == Encoding::kUtf8 || encoding == Encoding::kUtf8Bom; }
// The result that writes the text in the encoding it was read in.
constexpr Encoding AsResult(SourceEncoding encoding) {
    if (encoding == SourceEncoding::kUtf8) return Encoding::kUtf8;
    if (encoding == SourceEncoding::kUtf16) return Encoding::kUnicode;
    return static_cast<Encoding>(encoding);
}
// The encoding a result's name means as a source; the transliteration cannot be read.
constexpr std::optional<SourceEncoding> AsSource(Encoding encoding) {
    if (IsEightBit(encoding)) return static_cast<SourceEncoding>(encoding);
    if (encoding == Encoding::kUnicode) return SourceEncoding::kUtf16;
    if (IsUtf8(encoding)) return SourceEncoding::kUtf8;
    return std::nullopt;
}
constexpr std::string_view NameOf(Encoding encoding) { return EncodingNames[IndexOf(encoding)]; }
constexpr std::string_view NameOf(SourceEncoding encoding) { return NameOf(AsResult(encoding)); }

// The encoding whose name equals the text exactly, if any.
std::optional<Encoding> EncodingIndex(std::string_view text);

}  // namespace velmora
