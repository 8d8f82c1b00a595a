/*
 * Starts from a map of each byte to itself and overrides it from the code table, so a byte without
 * a counterpart passes unchanged.
 */
#include "engine/TranslationTable.h"

#include "engine/CodeTables.h"

namespace velmora {

TranslationTable BuildTranslationTable(SourceEncoding source, Encoding target) {
    TranslationTable table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<std::uint8_t>(b);

    const std::size_t sourceColumn = IndexOf(source);
    const std::size_t targetColumn = IsEightBit(target) ? IndexOf(target) : IndexOf(SourceEncoding::kWindows);
    for (const CodeTableRow& row : CodeTable) {
        const std::uint8_t from = row[sourceColumn];
        const std::uint8_t to = row[targetColumn];
        // A zero cell means that the encoding lacks the character; skipping it keeps the identity
        // entry, and byte 0 is never remapped.
        if (from != 0 && to != 0) table[from] = to;
    }
    return table;
}

}  // namespace velmora
