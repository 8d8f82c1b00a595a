#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// The seven results, in the order of the window's result box.
enum class Encoding : std::uint8_t { kDos, kWindows, kMacintosh, kKoi8r, kIso88595, kTranslit, kUnicode };
// The five 8-bit encodings: the only ones a text is read in, and the code table's columns.
enum class SourceEncoding : std::uint8_t { kDos, kWindows, kMacintosh, kKoi8r, kIso88595 };
inline constexpr std::size_t kSourceEncodingCount = 5;
inline constexpr std::size_t kEncodingCount = 7;

inline constexpr std::array<std::string_view, kEncodingCount> EncodingNames = {
    "DOS, OS/2", "Windows", "Macintosh", "KOI8-R", "ISO8859-5", "Транслит", "UNICODE",
};
inline constexpr std::array<SourceEncoding, kSourceEncodingCount> kSourceEncodings = {
    SourceEncoding::kDos,   SourceEncoding::kWindows,  SourceEncoding::kMacintosh,
    SourceEncoding::kKoi8r, SourceEncoding::kIso88595,
};
// A source as the user chooses it: one of the five, or none, to detect each file's own.
using SourceChoice = std::optional<SourceEncoding>;
inline constexpr SourceChoice kDetectedSource = std::nullopt;
// The source box's last item, which chooses detection.
inline constexpr std::string_view kDetectedSourceName = "Автоопределение";
// The source box's items: the five 8-bit encodings, then detection.
inline constexpr std::array<std::string_view, kSourceEncodingCount + 1> kSourceBoxItems = {
    EncodingNames[0], EncodingNames[1], EncodingNames[2], EncodingNames[3], EncodingNames[4], kDetectedSourceName,
};

inline constexpr std::array<Encoding, kEncodingCount> kEncodings = {
    Encoding::kDos,      Encoding::kWindows,  Encoding::kMacintosh, Encoding::kKoi8r,
    Encoding::kIso88595, Encoding::kTranslit, Encoding::kUnicode,
};

constexpr std::size_t IndexOf(Encoding encoding) { return static_cast<std::size_t>(encoding); }
constexpr std::size_t IndexOf(SourceEncoding encoding) { return static_cast<std::size_t>(encoding); }
constexpr Encoding AsResult(SourceEncoding encoding) { return static_cast<Encoding>(encoding); }
constexpr std::optional<SourceEncoding> AsSource(Encoding encoding) {
    if (IndexOf(encoding) >= kSourceEncodingCount) return std::nullopt;
    return static_cast<SourceEncoding>(encoding);
}
constexpr std::string_view NameOf(Encoding encoding) { return EncodingNames[IndexOf(encoding)]; }
constexpr std::string_view NameOf(SourceEncoding encoding) { return EncodingNames[IndexOf(encoding)]; }

inline constexpr std::size_t kCodeTableRows = 72;
using CodeTableRow = std::array<std::uint8_t, kSourceEncodingCount>;

// One row per character, one column per 8-bit encoding; 0 where the encoding lacks it.
extern const std::array<CodeTableRow, kCodeTableRows> CodeTable;

// Unicode code point of each Windows-1251 byte; kNoCharacter where there is none.
inline constexpr std::uint16_t kNoCharacter = 0xFFFF;
extern const std::array<std::uint16_t, 256> UnicodeTable;

// The encoding whose name equals the text exactly, if any.
std::optional<Encoding> EncodingIndex(std::string_view text);

}  // namespace velmora
