/*
 * Turns one line-break byte of the source into the break the chosen mode asks for.
 * ConvertLineBreak picks the path by mode: keeping writes the byte as it is, the Windows sources
 * look one byte ahead for the LF of a pair, and the single-byte sources compare the byte with a
 * rule. A byte that does not fit goes through FormatError, which changes the caller's mode, so one
 * mode variable must serve all the breaks of a file.
 */
#include "engine/LineBreaks.h"

#include <array>
#include <span>

#include "engine/Texts.h"

namespace velmora {
namespace {

// Writes every byte, as a 16-bit unit for UNICODE, attempting all even after a failure.
bool WriteUnits(TempWriter& writer, Encoding target, std::span<const std::uint8_t> bytes) {
    bool ok = true;
    for (std::uint8_t byte : bytes) {
        // Put stands left of && so that it runs even when ok is already false; swapped, one
        // failure would skip the rest.
        ok = writer.Put(byte) && ok;
        // The zero high byte follows the low one, so LF becomes 0A 00.
        if (target == Encoding::kUnicode) ok = writer.Put(0x00) && ok;
    }
    return ok;
}

LineBreakOutcome Written(bool ok) { return ok ? LineBreakOutcome::kWritten : LineBreakOutcome::kWriteFailed; }

LineBreakOutcome FormatError(std::uint8_t c, LineMode& mode, Encoding target, TempWriter& writer,
                             UserMessages& messages) {
    messages.Display(texts::kErrorCaption, texts::kLogicError, texts::kLineFormatWarning);
    mode = LineMode::kKeepLineBreaks;
    return Written(WriteUnits(writer, target, std::array{c}));
}

LineBreakOutcome FromWindows(std::uint8_t c, LineMode& mode, Encoding target, SourceReader& reader, TempWriter& writer,
                             UserMessages& messages) {
    // An LF arriving here has no CR before it, since the LF of a proper pair is consumed below; a
    // CR at the end has no partner.
    if (c == kLF || reader.AtEnd()) return FormatError(c, mode, target, writer, messages);
    std::uint8_t next = 0;
    switch (reader.Read(next)) {
        case ReadResult::kFailed:
            return LineBreakOutcome::kReadFailed;
        case ReadResult::kEndOfText:
            return FormatError(c, mode, target, writer, messages);
        case ReadResult::kByte:
            break;
    }
    if (next != kLF) {
        // The byte after a lone CR belongs to the text, so it goes back to the reader instead of
        // being lost.
        reader.HoldBack(next);
        return FormatError(c, mode, target, writer, messages);
    }
    return Written(WriteUnits(writer, target, std::array{mode == LineMode::kWindowsToMacintosh ? kCR : kLF}));
}

// A single-byte source convention: the break it expects and what that break becomes.
struct SingleBreakRule {
    std::uint8_t expected;
    std::array<std::uint8_t, 2> written;
    std::size_t writtenCount;
};

SingleBreakRule SingleBreakRuleOf(LineMode mode) {
    switch (mode) {
        case LineMode::kMacintoshToWindows:
            return {kCR, {kCR, kLF}, 2};
        case LineMode::kMacintoshToUnix:
            return {kCR, {kLF}, 1};
        case LineMode::kUnixToWindows:
            return {kLF, {kCR, kLF}, 2};
        // Stands for kUnixToMacintosh: ConvertLineBreak has already returned for the keeping and
        // Windows modes.
        default:
            return {kLF, {kCR}, 1};
    }
}

}  // namespace

LineBreakOutcome ConvertLineBreak(std::uint8_t c, LineMode& mode, Encoding target, SourceReader& reader,
                                  TempWriter& writer, UserMessages& messages) {
    switch (mode) {
        case LineMode::kKeepLineBreaks:
            return Written(WriteUnits(writer, target, std::array{c}));
        case LineMode::kWindowsToMacintosh:
        case LineMode::kWindowsToUnix:
            return FromWindows(c, mode, target, reader, writer, messages);
        case LineMode::kMacintoshToWindows:
        case LineMode::kMacintoshToUnix:
        case LineMode::kUnixToWindows:
        case LineMode::kUnixToMacintosh:
            break;
    }
    const SingleBreakRule rule = SingleBreakRuleOf(mode);
    if (c != rule.expected) return FormatError(c, mode, target, writer, messages);
    return Written(WriteUnits(writer, target, std::span(rule.written).first(rule.writtenCount)));
}

}  // namespace velmora
