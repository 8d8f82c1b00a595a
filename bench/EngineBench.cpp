// The engine's inner loop in memory: no disk, so the figures are the recoding alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/Buffers.h"
#include "engine/CodeTables.h"
#include "engine/Detector.h"
#include "engine/LineModes.h"
#include "engine/RecodeText.h"
#include "engine/SourceReader.h"
#include "engine/TempWriter.h"
#include "engine/UserMessages.h"
#include "tests/support/MemoryFiles.h"

namespace velmora {
namespace {

// Counts what it is given and keeps none of it.
class CountingSink final : public WritableFile {
public:
    // DoNotOptimize makes the compiler treat the address as used, so that the recoding which
    // filled these bytes is not dropped as work without a reader.
    CallOutcome Write(std::span<const std::uint8_t> bytes) override {
        written += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
        return kSucceeded;
    }
    // This and the calls below succeed at once, so that closing a writer adds no cost of a disk to
    // the figure.
    CallOutcome Settle(const FileFacts&) override { return kSucceeded; }
    CallOutcome Flush() override { return kSucceeded; }
    FileId Id() const override { return {}; }
    CallOutcome Close() override { return kSucceeded; }
    std::size_t written = 0;
};

// Shows nothing and answers yes to every question, so that a run can neither wait for a user nor
// spend time on output.
class SilentMessages final : public UserMessages {
public:
    void SetStatus(std::string_view) override {}
    void Display(std::string_view, std::string_view, std::string_view) override {}
    Answer AskYesNo(std::string_view, std::string_view) override { return Answer::kYes; }
};

// Russian prose in Windows-1251 with CR LF lines: mostly letters, some spaces and punctuation.
std::vector<std::uint8_t> WindowsText(std::size_t size) {
    // A hex escape takes in every hex digit that follows it, so a digit or a letter from a to f
    // may not stand straight after one; here a backslash, a space or a punctuation mark ends each.
    static constexpr std::string_view kLine =
        "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5 "
        "\xF4\xF0\xE0\xED\xF6\xF3\xE7\xF1\xEA\xE8\xF5 \xE1\xF3\xEB\xEE\xEA, \xE4\xE0 \xE2\xFB\xEF\xE5\xE9 "
        "\xF7\xE0\xFE. \xA8\xEB\xEA\xE0 \xB9 7 \x97 \xAB\xCC\xEE\xF1\xEA\xE2\xE0\xBB.\r\n";
    std::vector<std::uint8_t> text(size);
    // The line is repeated, and the last copy is cut wherever size falls.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<std::uint8_t>(kLine[i % kLine.size()]);
    return text;
}

// The same prose in UTF-8, through the engine's table of Windows-1251 code points.
std::vector<std::uint8_t> Utf8Text(std::size_t size) {
    std::vector<std::uint8_t> text;
    // The loop tests the size before it adds a character of at most three bytes, so the text ends
    // no longer than size + 2 and never outgrows this reserve.
    text.reserve(size + 3);
    for (std::uint8_t byte : WindowsText(size)) {
        // Each source byte gives at least one byte, so size of them are enough. Stopping only
        // between characters keeps the last one whole.
        if (text.size() >= size) break;
        const std::uint16_t code = UnicodeTable[byte];
        if (code < 0x80) {
            text.push_back(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            // The shift binds tighter than the bar. Byte 0xD1 is code 0x0421: 0xC0 | 0x10 gives
            // 0xD0, then 0x80 | 0x21 gives 0xA1.
            text.push_back(static_cast<std::uint8_t>(0xC0 | code >> 6));
            text.push_back(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else {
            // Byte 0x97 is code 0x2014, which becomes 0xE2 0x80 0x94. Codes here have 16 bits, so
            // three bytes are the most needed.
            text.push_back(static_cast<std::uint8_t>(0xE0 | code >> 12));
            text.push_back(static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)));
            text.push_back(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

// The text is built once, outside the timed loop; the source, sink, reader and writer are made
// anew in each pass, so their setup is part of the time.
void RecodeInMemory(benchmark::State& state, SourceEncoding source, Encoding target, LineMode lineMode) {
    const std::vector<std::uint8_t> text = source == SourceEncoding::kUtf8 ? Utf8Text(8 << 20) : WindowsText(8 << 20);
    SilentMessages messages;
    for (auto _ : state) {
        testing::MemorySource file(text, text.size());
        CountingSink sink;
        SourceReader reader(file);
        TempWriter writer(sink);
        TextFault fault;
        // Close is timed too, and is reached only when the text was recoded to its end.
        if (RecodeText(reader, writer, source, target, lineMode, messages, fault) != TextOutcome::kDone ||
            !writer.Close({})) {
            // SkipWithError does not leave the loop by itself, hence the break; the benchmark then
            // reports the error in place of a figure.
            state.SkipWithError("recoding failed");
            break;
        }
        benchmark::DoNotOptimize(sink.written);
    }
    // The rate counts source bytes, not those written, so targets that lengthen or shorten the
    // text stay comparable for one source.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

constexpr SourceEncoding kFromWindows = SourceEncoding::kWindows;
constexpr SourceEncoding kFromUtf8 = SourceEncoding::kUtf8;
BENCHMARK_CAPTURE(RecodeInMemory, EightBit, kFromWindows, Encoding::kKoi8r, LineMode::kKeepLineBreaks)
    ->Unit(benchmark::kMillisecond);
// Differs from EightBit only in the line mode, so the gap between the two is the cost of changing
// line breaks.
BENCHMARK_CAPTURE(RecodeInMemory, EightBitWindowsToUnix, kFromWindows, Encoding::kKoi8r, LineMode::kWindowsToUnix)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecodeInMemory, Translit, kFromWindows, Encoding::kTranslit, LineMode::kKeepLineBreaks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecodeInMemory, Unicode, kFromWindows, Encoding::kUnicode, LineMode::kKeepLineBreaks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecodeInMemory, EightBitToUtf8, kFromWindows, Encoding::kUtf8, LineMode::kKeepLineBreaks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecodeInMemory, Utf8ToEightBit, kFromUtf8, Encoding::kWindows, LineMode::kKeepLineBreaks)
    ->Unit(benchmark::kMillisecond);
// The counterpart of Utf8ToEightBit, again with only the line mode changed.
BENCHMARK_CAPTURE(RecodeInMemory, Utf8ToEightBitWindowsToUnix, kFromUtf8, Encoding::kWindows, LineMode::kWindowsToUnix)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecodeInMemory, Utf8ToUnicode, kFromUtf8, Encoding::kUnicode, LineMode::kKeepLineBreaks)
    ->Unit(benchmark::kMillisecond);

// The detector fed in the recoder's buffer size, and its verdict.
void DetectInMemory(benchmark::State& state, bool utf8) {
    const std::vector<std::uint8_t> text = utf8 ? Utf8Text(8 << 20) : WindowsText(8 << 20);
    const TextForm expected = utf8 ? TextForm::kUtf8 : TextForm::kEightBit;
    for (auto _ : state) {
        // A new detector for each pass, since one gathers its evidence over all it is fed.
        Detector detector;
        // The last piece holds just what is left. Pieces are cut by bytes, so one may end inside a
        // UTF-8 character.
        for (std::size_t i = 0; i < text.size(); i += kBufferSize)
            detector.Feed({text.data() + i, std::min(kBufferSize, text.size() - i)});
        const Detection detection = detector.Verdict();
        // The encoding is compared for the eight-bit text alone; for UTF-8 the form settles it. A
        // wrong verdict ends the run, so no speed is given for a detector that errs.
        if (detection.form != expected || (!utf8 && detection.encoding != SourceEncoding::kWindows)) {
            state.SkipWithError("wrong verdict");
            break;
        }
        benchmark::DoNotOptimize(detection);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK_CAPTURE(DetectInMemory, Windows, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DetectInMemory, Utf8, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
