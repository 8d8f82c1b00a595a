#pragma once

#include <string>
#include <string_view>

namespace velmora {

inline constexpr char kSeparator = '/';

// The path up to its last separator; a root keeps its separator ("/a.txt" gives "/").
std::string FolderPart(std::string_view path);

// From the last "." to the end, dot included, if no separator follows it; else empty.
std::string ExtensionOf(std::string_view path);

// The name after the last separator.
std::string_view FileNameOf(std::string_view path);

// The folder, a separator unless the folder already ends in one, and the name;
// an empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// Names of the program's temporary files: "$$velmora.tmp" or "$$velmora" + something + ".tmp".
inline constexpr std::string_view kTempPrefix = "$$velmora";
inline constexpr std::string_view kTempSuffix = ".tmp";
std::string TempFileName(std::string_view uniquePart);
bool IsOwnTempName(std::string_view name);

inline constexpr std::string_view kBackupSuffix = ".bak";

}  // namespace velmora
