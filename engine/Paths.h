#pragma once

#include <string>
#include <string_view>

namespace velmora {

// How the system running the program writes paths: POSIX with "/", Windows with "\" and
// the drive's ":" ("C:\Тексты\report.txt", "C:report.txt", "\\server\share\report.txt").
enum class PathConvention { kPosix, kWindows };

#ifdef _WIN32
inline constexpr PathConvention kNativePaths = PathConvention::kWindows;
#else
inline constexpr PathConvention kNativePaths = PathConvention::kPosix;
#endif

// The path up to its last separator. A root keeps its separator ("/a.txt" gives "/",
// "C:\a.txt" gives "C:\", "\\server\share\a.txt" gives "\\server\share\"); a drive's ":"
// belongs to the folder ("C:a.txt" gives "C:").
std::string FolderPart(std::string_view path, PathConvention convention = kNativePaths);

// From the last "." to the end, dot included, if no separator follows it; else empty.
std::string ExtensionOf(std::string_view path, PathConvention convention = kNativePaths);

// The name after the last separator.
std::string_view FileNameOf(std::string_view path, PathConvention convention = kNativePaths);

// The folder, a separator unless the folder is empty or already ends in one (or in a
// drive's ":"), and the name.
std::string JoinPath(std::string_view folder, std::string_view name, PathConvention convention = kNativePaths);

// Names of the program's temporary files: "$$velmora.tmp" or "$$velmora" + something + ".tmp".
inline constexpr std::string_view kTempPrefix = "$$velmora";
inline constexpr std::string_view kTempSuffix = ".tmp";
std::string TempFileName(std::string_view uniquePart);
bool IsOwnTempName(std::string_view name);

inline constexpr std::string_view kBackupSuffix = ".bak";

}  // namespace velmora
