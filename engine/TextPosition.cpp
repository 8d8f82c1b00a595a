/*
 * Finds the line and column of a byte offset by rereading the file from its start and counting
 * line breaks and non-continuation bytes that lie before it.
 */
#include "engine/TextPosition.h"

#include <algorithm>
#include <vector>

#include "engine/Utf8.h"

namespace velmora {

std::optional<TextPosition> LocateInUtf8(ReadableFile& file, std::uint64_t offset, std::size_t bufferSize) {
    if (!file.Rewind()) return std::nullopt;
    std::vector<std::uint8_t> buffer(bufferSize);
    TextPosition position;
    std::uint64_t at = 0;
    bool afterCr = false;
    std::uint32_t head = 0;  // the first three bytes
    while (at < offset) {
        std::size_t count = 0;
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), offset - at));
        if (!file.Read(std::span(buffer).first(wanted), count) || count == 0) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i, ++at) {
            const std::uint8_t b = buffer[i];
            if (at < 3) head = head << 8 | b;
            if (b == '\n') {
                // The CR of a CR LF has already counted this line. afterCr outlives a refill, so a
                // pair split between two reads still counts once.
                if (!afterCr) ++position.line;
                position.column = 1;
            } else if (b == '\r') {
                ++position.line;
                position.column = 1;
            } else if (!IsContinuationByte(b)) {
                ++position.column;
            }
            afterCr = b == '\r';
        }
    }
    // The mark's lead byte EF was counted as a column: offset 3 stands at column 2 before this
    // step and at 1 after it. Later lines restart at 1 and need no correction.
    if (head == 0xEFBBBF && position.line == 1) --position.column;
    return position;
}

}  // namespace velmora
