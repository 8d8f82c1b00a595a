/*
 * Finds which characters of an 8-bit text come out different in the result, and where the first
 * one stands. It first reads back the output for each byte value but CR and LF, and keeps an entry
 * only where that differs from the source character. The scan of the file then needs one look-up
 * per byte while it tracks line and column.
 */
#include "engine/Substitutions.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/CharacterTables.h"
#include "engine/OutputRule.h"
#include "engine/Utf8.h"

namespace velmora {
namespace {

std::string Utf8Of(char32_t character) {
    std::array<std::uint8_t, 4> bytes{};
    const std::size_t length = EncodeUtf8(character, bytes.data());
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// What the result's bytes for one character read as, in the result's own encoding; the
// transliteration writes Windows-1251.
std::string ReadBack(const OutputBytes& out, Encoding target) {
    if (IsUtf8(target)) return std::string(out.bytes.begin(), out.bytes.begin() + out.count);
    // The low byte comes first: 0x16 and 0x21 join to 0x2116, the "№".
    if (target == Encoding::kUnicode) return Utf8Of(static_cast<char32_t>(out.bytes[0] | out.bytes[1] << 8));
    const SourceEncoding as = target == Encoding::kTranslit ? SourceEncoding::kWindows : *AsSource(target);
    std::string text;
    for (std::uint8_t k = 0; k < out.count; ++k) text += Utf8Of(CharacterOf(as, out.bytes[k]));
    return text;
}

}  // namespace

CallOutcome FindSubstitutions(ReadableFile& file, SourceEncoding eightBitSource, Encoding target, Substitutions& found,
                              std::size_t bufferSize) {
    // Built from the very table the recoding writes by, so the two cannot differ.
    const OutputTable table = BuildOutputTable(eightBitSource, target);
    std::array<std::optional<std::string>, 256> writtenAs;
    for (std::size_t b = 0; b < table.size(); ++b) {
        // The scan handles line breaks before it looks at writtenAs, so they never count as
        // substitutions.
        if (b == '\r' || b == '\n') continue;
        std::string back = ReadBack(table[b], target);
        if (back != Utf8Of(CharacterOf(eightBitSource, static_cast<std::uint8_t>(b)))) writtenAs[b] = std::move(back);
    }
    found = {};
    if (const CallOutcome rewound = file.Rewind(); !rewound) return rewound;
    std::vector<std::uint8_t> buffer(bufferSize);
    TextPosition at;
    bool afterCr = false;
    CallOutcome read = kSucceeded;
    for (std::size_t count = 0; (read = file.Read(buffer, count)) && count > 0;) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t b = buffer[i];
            if (b == '\n' || b == '\r') {
                // A CR starts a new line at once, an LF only when no CR stands right before it, so
                // CR LF counts one line and LF LF two. afterCr outlives the buffer, so a pair
                // split between two reads still counts once.
                if (b == '\r' || !afterCr) ++at.line;
                at.column = 1;
                afterCr = b == '\r';
                continue;
            }
            afterCr = false;
            // The count grows with each substituted character, but only the first finds it at 0
            // and sets the position and texts.
            if (writtenAs[b] && found.count++ == 0) {
                found.first = at;
                found.character = CharacterOf(eightBitSource, b);
                found.writtenAs = *writtenAs[b];
            }
            ++at.column;
        }
    }
    // After a failed read, found holds what was counted up to that point.
    return read;
}

}  // namespace velmora
