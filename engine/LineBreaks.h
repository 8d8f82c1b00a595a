#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/CodeTables.h"
#include "engine/SourceReader.h"
#include "engine/TempWriter.h"
#include "engine/UserMessages.h"

namespace velmora {

enum class LineMode : std::uint8_t {
    kKeepLineBreaks,
    kWindowsToMacintosh,
    kWindowsToUnix,
    kMacintoshToWindows,
    kMacintoshToUnix,
    kUnixToWindows,
    kUnixToMacintosh,
};
inline constexpr std::size_t kLineModeCount = 7;

inline constexpr std::array<std::string_view, kLineModeCount> LineModeNames = {
    "Не трогать",          "из Windows в Macintosh", "из Windows в UNIX",   "из Macintosh в Windows",
    "из Macintosh в UNIX", "из UNIX в Windows",      "из UNIX в Macintosh",
};

constexpr std::size_t IndexOf(LineMode mode) { return static_cast<std::size_t>(mode); }
constexpr std::string_view NameOf(LineMode mode) { return LineModeNames[IndexOf(mode)]; }

inline constexpr std::uint8_t kCR = 0x0D;
inline constexpr std::uint8_t kLF = 0x0A;

// The line mode whose name equals the text exactly, if any.
std::optional<LineMode> LineModeIndex(std::string_view text);

// Whether the result UNICODE can be written with this line mode.
bool LineModeFitsUnicode(LineMode lineMode);

enum class LineBreakOutcome { kWritten, kWriteFailed, kReadFailed };

// Writes what the CR or LF c becomes. A source that breaks the mode's convention is
// reported once and the mode drops to kKeepLineBreaks for the rest of the file.
LineBreakOutcome ConvertLineBreak(std::uint8_t c, LineMode& mode, Encoding result, SourceReader& reader,
                                  TempWriter& writer, UserMessages& messages);

}  // namespace velmora
