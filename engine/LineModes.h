#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The line-break modes by the names the user picks them under.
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

}  // namespace velmora
