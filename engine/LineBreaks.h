#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "SourceReader.h"
#include "TempWriter.h"
#include "UserMessages.h"

namespace velmora {

enum LineMode : int {
    kKeepLineBreaks = 0,
    kWindowsToMacintosh = 1,
    kWindowsToUnix = 2,
    kMacintoshToWindows = 3,
    kMacintoshToUnix = 4,
    kUnixToWindows = 5,
    kUnixToMacintosh = 6,
};
inline constexpr int kLineModeCount = 7;

inline constexpr std::array<std::string_view, kLineModeCount> LineModeNames = {
    "Не трогать",          "из Windows в Macintosh", "из Windows в UNIX",  "из Macintosh в Windows",
    "из Macintosh в UNIX", "из UNIX в Windows",      "из UNIX в Macintosh",
};

inline constexpr std::uint8_t kCR = 0x0D;
inline constexpr std::uint8_t kLF = 0x0A;

// The index of the name that equals the text exactly, if any.
std::optional<int> LineModeIndex(std::string_view text);

// Whether the result UNICODE can be written with this line mode.
bool LineModeFitsUnicode(int lineMode);

enum class LineBreakOutcome { kWritten, kWriteFailed, kReadFailed };

// Writes what the CR or LF c becomes. A source that breaks the mode's convention is
// reported once and the mode drops to kKeepLineBreaks for the rest of the file.
LineBreakOutcome ConvertLineBreak(std::uint8_t c, int& mode, int result, SourceReader& reader, TempWriter& writer,
                                  UserMessages& messages);

}  // namespace velmora
