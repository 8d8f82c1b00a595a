#include "RecodeText.h"

#include <algorithm>
#include <array>

#include "CodeTables.h"
#include "LineBreaks.h"
#include "OutputRule.h"

namespace velmora {
namespace {

constexpr std::uint8_t kEndMark = 0x1A;

// Bytes the bulk loop leaves to the byte-by-byte path.
constexpr std::array<bool, 256> MakeStopBytes() {
    std::array<bool, 256> stop{};
    stop[kCR] = stop[kLF] = stop[kEndMark] = true;
    return stop;
}
constexpr std::array<bool, 256> kStopBytes = MakeStopBytes();

// Recodes buffered bytes up to the first stop byte or until the writer's buffer is full.
// Returns how many input bytes it consumed.
std::size_t RecodeRun(std::span<const std::uint8_t> in, TempWriter& writer, const OutputTable& table,
                      bool singleByteResult) {
    const std::span<std::uint8_t> room = writer.Room();
    std::size_t i = 0;
    if (singleByteResult) {
        const std::size_t n = std::min(in.size(), room.size());
        for (; i < n && !kStopBytes[in[i]]; ++i) room[i] = table[in[i]].bytes[0];
        writer.Commit(i);
        return i;
    }
    const std::size_t n = std::min(in.size(), room.size() / 2);
    std::size_t out = 0;
    for (; i < n && !kStopBytes[in[i]]; ++i) {
        const OutputBytes& bytes = table[in[i]];
        room[out] = bytes.bytes[0];
        room[out + 1] = bytes.bytes[1];
        out += bytes.count;
    }
    writer.Commit(out);
    return i;
}

// Writes all bytes of one character, attempting each even after a failure.
bool WriteCharacter(TempWriter& writer, const OutputBytes& bytes) {
    bool ok = true;
    for (std::uint8_t k = 0; k < bytes.count; ++k) ok = writer.Put(bytes.bytes[k]) && ok;
    return ok;
}

}  // namespace

TextOutcome RecodeText(SourceReader& reader, TempWriter& writer, int source, int result, int lineMode,
                       UserMessages& messages) {
    if (result == kUnicode) {
        const bool first = writer.Put(kUtf16LeMark[0]);
        const bool second = writer.Put(kUtf16LeMark[1]);
        if (!first || !second) return TextOutcome::kMarkWriteFailed;
    }
    const OutputTable table = BuildOutputTable(result, BuildTranslationTable(source, result));
    const bool singleByteResult = result < kSourceEncodingCount;
    int mode = lineMode;

    while (!reader.AtEnd()) {
        if (const auto in = reader.Buffered(); !in.empty()) {
            const std::size_t done = RecodeRun(in, writer, table, singleByteResult);
            reader.Consume(done);
            if (done > 0) continue;
        }
        std::uint8_t byte = 0;
        const ReadResult read = reader.Read(byte);
        if (read == ReadResult::kFailed) return TextOutcome::kReadFailed;
        if (read == ReadResult::kEndOfText) break;
        if (byte == kCR || byte == kLF) {
            switch (ConvertLineBreak(byte, mode, result, reader, writer, messages)) {
                case LineBreakOutcome::kWritten:
                    break;
                case LineBreakOutcome::kWriteFailed:
                    return TextOutcome::kLineBreakWriteFailed;
                case LineBreakOutcome::kReadFailed:
                    return TextOutcome::kReadFailed;
            }
        } else if (!WriteCharacter(writer, table[byte])) {
            return TextOutcome::kCharacterWriteFailed;
        }
    }
    return TextOutcome::kDone;
}

}  // namespace velmora
