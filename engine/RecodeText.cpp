#include "engine/RecodeText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/Encodings.h"
#include "engine/LineBreaks.h"
#include "engine/OutputRule.h"
#include "engine/SourceReader.h"
#include "engine/UnicodeText.h"

namespace velmora {
namespace {

// The output table of a single-byte result as one byte per entry: the tightest loop.
using ByteTable = std::array<std::uint8_t, 256>;
ByteTable FirstBytes(const OutputTable& table) {
    ByteTable bytes{};
    for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = table[b].bytes[0];
    return bytes;
}

// A UTF-8 output of up to three bytes and its length in the top byte, stored as one word.
using PackedTable = std::array<std::uint32_t, 256>;
PackedTable Packed(const OutputTable& table) {
    PackedTable packed{};
    for (std::size_t b = 0; b < packed.size(); ++b) {
        const OutputBytes& out = table[b];
        packed[b] = static_cast<std::uint32_t>(out.bytes[0] | out.bytes[1] << 8 | out.bytes[2] << 16 | out.count << 24);
    }
    return packed;
}

struct BulkTables {
    const OutputTable& table;
    const ByteTable& singleBytes;
    const PackedTable& packed;
    Encoding target;
    bool SingleByteResult() const { return IsEightBit(target); }
};

std::size_t FindByte(std::span<const std::uint8_t> in, std::uint8_t byte) {
    const void* found = std::memchr(in.data(), byte, in.size());
    return found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - in.data()) : in.size();
}

// Recodes every byte of in into out, which has room for the longest result; returns the bytes written.
std::size_t Translate(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, const BulkTables& tables) {
    if (tables.SingleByteResult()) {
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = tables.singleBytes[in[i]];
        return in.size();
    }
    std::size_t written = 0;
    if (IsUtf8(tables.target)) {
        // Four bytes stored for each character, the last of them overwritten by the next.
        std::uint8_t* o = out.data();
        for (const std::uint8_t byte : in) {
            const std::uint32_t word = tables.packed[byte];
            std::memcpy(o + written, &word, 4);
            written += word >> 24;
        }
        return written;
    }
    for (const std::uint8_t byte : in) {
        const OutputBytes& bytes = tables.table[byte];
        out[written] = bytes.bytes[0];
        out[written + 1] = bytes.bytes[1];
        written += bytes.count;
    }
    return written;
}

// Recodes buffered bytes, with the CR LF pairs of a Windows source, up to the first byte
// the converter or the reader must see, or until the writer's buffer is full. Returns
// how many input bytes it consumed.
std::size_t RecodeRun(std::span<const std::uint8_t> in, TempWriter& writer, const BulkTables& tables, LineMode mode) {
    const std::span<std::uint8_t> room = writer.Room();
    // Room for the word that a UTF-8 character is stored as.
    const std::size_t longest = IsUtf8(tables.target) ? 4 : LongestOutput(tables.target);
    std::size_t done = 0;
    std::size_t out = 0;
    for (;;) {
        const std::size_t limit = std::min(in.size() - done, (room.size() - out) / longest);
        const std::size_t n = BulkLength(in.subspan(done, limit), mode);
        out += Translate(in.subspan(done, n), room.subspan(out), tables);
        done += n;
        const std::uint8_t lineBreak = WindowsLineBreak(in.subspan(done), mode, tables.target);
        if (n == limit || lineBreak == 0 || out == room.size()) break;
        room[out++] = lineBreak;
        done += 2;
    }
    writer.Advance(out);
    return done;
}

// Writes all bytes of one character, attempting each even after a failure.
bool WriteCharacter(TempWriter& writer, const OutputBytes& bytes) {
    bool ok = true;
    for (std::uint8_t k = 0; k < bytes.count; ++k) ok = writer.Put(bytes.bytes[k]) && ok;
    return ok;
}

// Writes the result's byte order mark, attempting every byte even after a failure.
bool WritePreamble(TempWriter& writer, Encoding target) {
    bool ok = true;
    for (const std::uint8_t byte : PreambleOf(target)) ok = writer.Put(byte) && ok;
    return ok;
}

TextOutcome RecodeEightBitText(SourceReader& reader, TempWriter& writer, SourceEncoding source, Encoding target,
                               LineMode lineMode, UserMessages& messages) {
    const OutputTable table = BuildOutputTable(source, target);
    const ByteTable singleBytes = FirstBytes(table);
    const PackedTable packed = Packed(table);
    const BulkTables tables{table, singleBytes, packed, target};
    LineMode mode = lineMode;

    while (!reader.AtEnd()) {
        if (const auto in = reader.Buffered(); !in.empty()) {
            const std::size_t done = RecodeRun(in, writer, tables, mode);
            reader.Consume(done);
            if (done > 0) continue;
        }
        std::uint8_t byte = 0;
        const ReadResult read = reader.Read(byte);
        if (read == ReadResult::kFailed) return TextOutcome::kReadFailed;
        if (read == ReadResult::kEndOfText) break;
        if (byte == kCR || byte == kLF) {
            switch (ConvertLineBreak(byte, mode, target, reader, writer, messages)) {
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

}  // namespace

// How many leading bytes need nothing but the output table. A 0x1A may begin the dropped
// end marks. While line breaks are kept, the table writes CR and LF as the converter
// would; otherwise they are the converter's. The mode's own line break is looked for
// first: in a text that keeps to the mode it comes soon, so the other searches stay short.
std::size_t BulkLength(std::span<const std::uint8_t> in, LineMode mode) {
    std::size_t n = in.size();
    if (mode != LineMode::kKeepLineBreaks) {
        const bool unixSource = mode == LineMode::kUnixToWindows || mode == LineMode::kUnixToMacintosh;
        n = FindByte(in, unixSource ? kLF : kCR);
        n = FindByte(in.first(n), unixSource ? kCR : kLF);
    }
    return FindByte(in.first(n), kEndMark);
}

// A CR LF at the start of in that the mode turns into one byte, as the converter would
// without reading past the buffer; 0 when the converter is to see it.
std::uint8_t WindowsLineBreak(std::span<const std::uint8_t> in, LineMode mode, Encoding target) {
    const bool windowsSource = mode == LineMode::kWindowsToMacintosh || mode == LineMode::kWindowsToUnix;
    if (!windowsSource || target == Encoding::kUnicode) return 0;
    if (in.size() < 2 || in[0] != kCR || in[1] != kLF) return 0;
    return mode == LineMode::kWindowsToMacintosh ? kCR : kLF;
}

TextOutcome RecodeText(SourceReader& reader, TempWriter& writer, SourceEncoding source, Encoding target,
                       LineMode lineMode, UserMessages& messages, TextFault& fault) {
    if (!WritePreamble(writer, target)) return TextOutcome::kMarkWriteFailed;
    if (IsEightBit(source)) return RecodeEightBitText(reader, writer, source, target, lineMode, messages);
    return RecodeUtf8Text(reader, writer, target, lineMode, messages, fault);
}

}  // namespace velmora
