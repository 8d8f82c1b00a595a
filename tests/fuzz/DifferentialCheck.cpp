/*
 * Turns one fuzz input into a recoding job, runs it through the engine's streaming loop and
 * through the reference recoder, and describes the first way in which the two disagree. The
 * leading bytes pick the job and the buffer sizes, and the rest is the text. The comparison goes
 * from coarse to fine: faults, then the engine's completion, then warnings, then the output bytes,
 * so each step may rely on the earlier ones having passed.
 */
#include "tests/fuzz/DifferentialCheck.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/RecodeText.h"
#include "engine/Texts.h"
#include "tests/fuzz/ReferenceRecoder.h"
#include "tests/support/MemoryFiles.h"
#include "tests/support/RecordingMessages.h"

namespace velmora::fuzz {
namespace {

// Shows at most 16 bytes, each after a space and without zero padding, so 0x0A appears as "a".
// When from is the size of the data the result is empty.
std::string Hex(std::span<const std::uint8_t> bytes, std::size_t from) {
    std::ostringstream text;
    text << std::hex;
    const std::size_t to = std::min(bytes.size(), from + 16);
    for (std::size_t i = from; i < to; ++i) text << ' ' << static_cast<unsigned>(bytes[i]);
    return text.str();
}

}  // namespace

std::optional<std::string> FindDifference(std::span<const std::uint8_t> input) {
    if (input.size() < kHeaderSize) return std::nullopt;
    // The remainder runs from 0 to 5, so UTF-8 is drawn along with the 8-bit sources; a byte of 7
    // gives source 1.
    const int source = input[0] % (reference::kUtf8Source + 1);
    const int result = input[1] % static_cast<int>(kEncodingCount);
    const int lineMode = input[2] % static_cast<int>(kLineModeCount);
    const auto engineSource = static_cast<SourceEncoding>(source);  // kUtf8 follows the five
    const auto engineResult = static_cast<Encoding>(result);
    const auto engineLineMode = static_cast<LineMode>(lineMode);
    // The added 1 keeps both sizes above zero: 0x2F gives a 16-byte read buffer and short reads of
    // at most 3 bytes. Sizes this small make line breaks and multi-byte characters fall across
    // buffer ends.
    const std::size_t readBuffer = 1u + (input[3] & 0x0Fu);
    const std::size_t chunk = 1u + (input[3] >> 4);
    // The reference has no such check and would recode this pair all the same, so it is left out
    // before either side runs.
    if (engineResult == Encoding::kUnicode && !LineModeFitsUnicode(engineLineMode)) return std::nullopt;
    const std::span<const std::uint8_t> text = input.subspan(kHeaderSize);

    testing::MemorySource sourceFile(text, chunk);
    testing::MemoryTarget target;
    testing::RecordingMessages messages;
    SourceReader reader(sourceFile, readBuffer);
    TempWriter writer(target, 1u + (input[3] >> 4));
    TextFault fault;
    const TextOutcome outcome = RecodeText(reader, writer, engineSource, engineResult, engineLineMode, messages, fault);
    const bool closed = static_cast<bool>(reader.Close()) && static_cast<bool>(writer.Close({}));
    const auto warnings = std::count_if(messages.dialogs.begin(), messages.dialogs.end(),
                                        [](const auto& dialog) { return dialog.detail == texts::kLineFormatWarning; });

    const reference::Recoded expected = reference::Recode(text, source, result, lineMode);
    std::ostringstream problem;
    problem << "source " << source << ", result " << result << ", line mode " << lineMode << ": ";
    const bool faulted = outcome == TextOutcome::kNoPlace || outcome == TextOutcome::kNotText;
    // A fault on one side is enough to come here. Agreement then needs the same offset, character
    // and kind, and the same number of warnings given before the fault; the bytes written so far
    // are not compared.
    if (expected.fault || faulted) {
        const reference::Fault found{static_cast<std::size_t>(fault.offset), fault.character,
                                     outcome == TextOutcome::kNotText};
        if (faulted && expected.fault == found && warnings == expected.formatWarnings) return std::nullopt;
        problem << "engine outcome " << static_cast<int>(outcome) << " at " << fault.offset << " U+" << std::hex
                << static_cast<unsigned>(fault.character) << ", reference "
                << (expected.fault ? "fault at " + std::to_string(expected.fault->offset) : std::string("none"));
    } else if (outcome != TextOutcome::kDone || !closed) {
        problem << "the engine failed on memory files";
    } else if (warnings != expected.formatWarnings || messages.dialogs.size() != static_cast<std::size_t>(warnings)) {
        // Any dialog other than the format warning also ends here, because the total must equal
        // the warnings.
        problem << messages.dialogs.size() << " dialogs of which " << warnings << " format warnings, expected "
                << expected.formatWarnings;
    } else if (target.written != expected.bytes) {
        // With both ends given, the search stops at the shorter output. If one output is the
        // beginning of the other, the difference lies at the shorter length and one of the dumps
        // is empty.
        const auto [mine, theirs] =
            std::mismatch(target.written.begin(), target.written.end(), expected.bytes.begin(), expected.bytes.end());
        const auto at = static_cast<std::size_t>(mine - target.written.begin());
        problem << "output differs at byte " << at << ": engine" << Hex(target.written, at) << ", reference"
                << Hex(expected.bytes, at) << " (lengths " << target.written.size() << ", " << expected.bytes.size()
                << ")";
    } else {
        return std::nullopt;
    }
    return problem.str();
}

}  // namespace velmora::fuzz
