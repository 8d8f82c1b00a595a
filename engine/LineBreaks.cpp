#include "LineBreaks.h"

#include <initializer_list>

#include "CodeTables.h"
#include "Texts.h"

namespace velmora {
namespace {

// Writes every byte, as a 16-bit unit for UNICODE, attempting all even after a failure.
bool WriteUnits(TempWriter& writer, int result, std::initializer_list<std::uint8_t> bytes) {
    bool ok = true;
    for (std::uint8_t byte : bytes) {
        ok = writer.Put(byte) && ok;
        if (result == kUnicode) ok = writer.Put(0x00) && ok;
    }
    return ok;
}

LineBreakOutcome Written(bool ok) { return ok ? LineBreakOutcome::kWritten : LineBreakOutcome::kWriteFailed; }

LineBreakOutcome FormatError(std::uint8_t c, int& mode, int result, TempWriter& writer, UserMessages& messages) {
    messages.Display(texts::kErrorCaption, texts::kLogicError, texts::kLineFormatWarning);
    mode = kKeepLineBreaks;
    return Written(WriteUnits(writer, result, {c}));
}

LineBreakOutcome FromWindows(std::uint8_t c, int& mode, int result, SourceReader& reader, TempWriter& writer,
                             UserMessages& messages) {
    if (c == kLF || reader.AtEnd()) return FormatError(c, mode, result, writer, messages);
    std::uint8_t next = 0;
    switch (reader.Read(next)) {
        case ReadResult::kFailed:
            return LineBreakOutcome::kReadFailed;
        case ReadResult::kEndOfText:
            return FormatError(c, mode, result, writer, messages);
        case ReadResult::kByte:
            break;
    }
    if (next != kLF) {
        reader.HoldBack(next);
        return FormatError(c, mode, result, writer, messages);
    }
    return Written(WriteUnits(writer, result, {mode == kWindowsToMacintosh ? kCR : kLF}));
}

}  // namespace

std::optional<int> LineModeIndex(std::string_view text) {
    for (int i = 0; i < kLineModeCount; ++i) {
        if (LineModeNames[static_cast<std::size_t>(i)] == text) return i;
    }
    return std::nullopt;
}

bool LineModeFitsUnicode(int lineMode) {
    return lineMode == kKeepLineBreaks || lineMode == kMacintoshToWindows || lineMode == kUnixToWindows;
}

LineBreakOutcome ConvertLineBreak(std::uint8_t c, int& mode, int result, SourceReader& reader, TempWriter& writer,
                                  UserMessages& messages) {
    switch (mode) {
        case kWindowsToMacintosh:
        case kWindowsToUnix:
            return FromWindows(c, mode, result, reader, writer, messages);
        case kMacintoshToWindows:
            if (c != kCR) return FormatError(c, mode, result, writer, messages);
            return Written(WriteUnits(writer, result, {kCR, kLF}));
        case kMacintoshToUnix:
            if (c != kCR) return FormatError(c, mode, result, writer, messages);
            return Written(WriteUnits(writer, result, {kLF}));
        case kUnixToWindows:
            if (c != kLF) return FormatError(c, mode, result, writer, messages);
            return Written(WriteUnits(writer, result, {kCR, kLF}));
        case kUnixToMacintosh:
            if (c != kLF) return FormatError(c, mode, result, writer, messages);
            return Written(WriteUnits(writer, result, {kCR}));
        default:
            return Written(WriteUnits(writer, result, {c}));
    }
}

}  // namespace velmora
