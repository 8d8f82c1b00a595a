/*
 * Splits and joins paths as text alone, without asking the file system. Separators decides what
 * counts as a boundary under each convention, so ":" ends a folder part under Windows but is an
 * ordinary character under POSIX. Temporary names are made and recognised by one shared prefix and
 * suffix.
 */
#include "engine/Paths.h"

namespace velmora {
namespace {

std::string_view Separators(PathConvention convention) {
    return convention == PathConvention::kWindows ? std::string_view("\\:") : std::string_view("/");
}

char MainSeparator(PathConvention convention) { return convention == PathConvention::kWindows ? '\\' : '/'; }

// The length of "\\server\share\" at the start of a Windows path, or 0.
std::size_t ShareRootLength(std::string_view path) {
    if (!path.starts_with("\\\\")) return 0;
    // For "\\s\d\a.txt" server is 3, share is 5 and the result is 6; an empty server or share name
    // gives 0.
    const auto server = path.find('\\', 2);
    if (server == std::string_view::npos || server == 2) return 0;
    const auto share = path.find('\\', server + 1);
    if (share == std::string_view::npos || share == server + 1) return 0;
    return share + 1;
}

// Whether the separator at position last ends a root, and so stays with the folder.
bool EndsARoot(std::string_view path, std::size_t last, PathConvention convention) {
    const char separator = path[last];
    if (convention == PathConvention::kWindows && separator == ':') return true;
    // The test for 0 also guards the look at last - 1. A doubled separator is kept whole: "a//b"
    // gives "a//".
    if (last == 0 || Separators(convention).find(path[last - 1]) != std::string_view::npos) return true;
    return convention == PathConvention::kWindows && ShareRootLength(path) == last + 1;
}

}  // namespace

std::string FolderPart(std::string_view path, PathConvention convention) {
    const auto last = path.find_last_of(Separators(convention));
    if (last == std::string_view::npos) return {};
    return std::string(path.substr(0, EndsARoot(path, last, convention) ? last + 1 : last));
}

std::string ExtensionOf(std::string_view path, PathConvention convention) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return {};
    // A dot inside a folder name starts no extension: "a.b/c" gives an empty result.
    if (path.find_first_of(Separators(convention), dot) != std::string_view::npos) return {};
    return std::string(path.substr(dot));
}

std::string_view FileNameOf(std::string_view path, PathConvention convention) {
    const auto last = path.find_last_of(Separators(convention));
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name, PathConvention convention) {
    std::string joined(folder);
    // An empty folder gets no separator, or "a.txt" would turn into "/a.txt" in the root; the test
    // also keeps back() off an empty string.
    if (!joined.empty() && Separators(convention).find(joined.back()) == std::string_view::npos)
        joined += MainSeparator(convention);
    joined += name;
    return joined;
}

std::string TempFileName(std::string_view uniquePart) {
    std::string name(kTempPrefix);
    name += uniquePart;
    name += kTempSuffix;
    return name;
}

bool IsOwnTempName(std::string_view name) {
    // The unique part may be empty, so the shortest match is "$$velmora.tmp", 9 + 4 = 13
    // characters.
    return name.size() >= kTempPrefix.size() + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
           name.ends_with(kTempSuffix);
}

}  // namespace velmora
