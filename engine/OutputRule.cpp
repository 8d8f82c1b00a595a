/*
 * Works out in advance which bytes the result gets for each of the 256 byte values of an 8-bit
 * source. BuildOutputTable first obtains a byte-to-byte translation, then expands it by target
 * into Latin spelling, a UTF-16 unit or a single byte; UTF-8 bypasses the translation and encodes
 * the source character directly. PreambleOf supplies the mark that goes before the text.
 */
#include "engine/OutputRule.h"

#include <string_view>

#include "engine/CharacterTables.h"
#include "engine/CodeTables.h"
#include "engine/TranslationTable.h"
#include "engine/Utf8.h"

namespace velmora {
namespace {

// Latin spelling of the Windows-1251 capitals А to Я; the small letters use the same in lower case.
constexpr std::array<std::string_view, 32> kTranslitCapitals = {
    "A", "B", "V", "G", "D", "E", "J", "Z",  "I",  "I",  "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "H", "C", "CH", "SH", "SC", "",  "Y", "",  "E", "IU", "JA",
};
constexpr std::uint8_t kWindowsCapitalIo = 0xA8;
constexpr std::uint8_t kWindowsSmallIo = 0xB8;
constexpr std::uint8_t kWindowsCapitalA = 0xC0;
constexpr std::uint8_t kWindowsSmallA = 0xE0;

OutputBytes Spell(std::string_view latin, bool small) {
    OutputBytes out;
    for (char c : latin) {
        // The spellings hold only capitals A to Z, so a fixed shift gives the small letter. An
        // empty spelling leaves count at 0 and the letter vanishes from the result.
        const auto letter = static_cast<std::uint8_t>(small ? c - 'A' + 'a' : c);
        out.bytes[out.count++] = letter;
    }
    return out;
}

OutputBytes Transliterate(std::uint8_t w) {
    if (w == kWindowsCapitalIo) return Spell("IO", false);
    if (w == kWindowsSmallIo) return Spell("IO", true);
    // Small letters must be tested before capitals: 0xE6 gives index 6, "J", written as "j", while
    // the capital branch would compute 38, past the 32 entries.
    if (w >= kWindowsSmallA) return Spell(kTranslitCapitals[w - kWindowsSmallA], true);
    if (w >= kWindowsCapitalA) return Spell(kTranslitCapitals[w - kWindowsCapitalA], false);
    return OutputBytes{1, {w}};
}

OutputBytes ToUtf16Le(std::uint8_t w) {
    const std::uint16_t u = UnicodeTable[w];
    // A byte without a character yields no output, not a placeholder.
    if (u == kNoCharacter) return OutputBytes{};
    // Low byte first: 0x0410 becomes 10 04.
    return OutputBytes{2, {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)}};
}

OutputBytes ToUtf8(char16_t character) {
    OutputBytes out;
    out.count = static_cast<std::uint8_t>(EncodeUtf8(character, out.bytes.data()));
    return out;
}

// Both marks are U+FEFF in their encoding. PreambleOf returns views of these arrays, so they must
// outlive the call.
constexpr std::array<std::uint8_t, 2> kUtf16LeMark = {0xFF, 0xFE};
constexpr std::array<std::uint8_t, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};

}  // namespace

OutputTable BuildOutputTable(SourceEncoding eightBitSource, Encoding target) {
    const TranslationTable translation = BuildTranslationTable(eightBitSource, target);
    OutputTable table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const std::uint8_t w = translation[b];
        if (IsUtf8(target)) {
            table[b] = ToUtf8(CharacterOf(eightBitSource, static_cast<std::uint8_t>(b)));
        } else if (target == Encoding::kTranslit) {
            table[b] = Transliterate(w);
        } else if (target == Encoding::kUnicode) {
            table[b] = ToUtf16Le(w);
        } else {
            // Bytes below 0x7F are written as they are, whatever the translation holds.
            table[b] = OutputBytes{1, {b < 0x7F ? static_cast<std::uint8_t>(b) : w}};
        }
    }
    return table;
}

std::span<const std::uint8_t> PreambleOf(Encoding target) {
    if (target == Encoding::kUnicode) return kUtf16LeMark;
    if (target == Encoding::kUtf8Bom) return kUtf8Mark;
    return {};
}

}  // namespace velmora
