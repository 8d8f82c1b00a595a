/*
 * Replaces each pattern on a command line with the files it names. Paths are taken in their given
 * order and end up either in the paths to work on or among the unmatched; only the matches of one
 * pattern are sorted among themselves.
 */
#include "cli/WildcardPaths.h"

#include <algorithm>

#include "engine/Paths.h"

namespace velmora::cli {
namespace {

bool HoldsWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The matching files' names; empty when there are none or the folder cannot be read.
std::vector<std::string> MatchingNames(Folder& folder, std::string_view pattern) {
    Listing listing = folder.List(pattern);
    std::vector<std::string> names;
    for (FolderEntry& entry : listing.entries) {
        if (entry.kind == EntryKind::kFile && !entry.hidden && !IsOwnTempName(entry.name))
            names.push_back(std::move(entry.name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ExpandedPaths ExpandWildcards(std::span<const std::string> paths, FileServices& files) {
    ExpandedPaths expanded;
    for (const std::string& path : paths) {
        const std::string_view name = FileNameOf(path);
        if (!HoldsWildcard(name)) {
            expanded.paths.push_back(path);
            continue;
        }
        const std::string folderPath = FolderPart(path);
        OpenedFolder opened = files.OpenFolder(folderPath);
        // A folder that cannot be opened counts as a pattern without a match.
        if (opened.status != FolderStatus::kOpened) {
            expanded.unmatched.push_back(path);
            continue;
        }
        // Asked before the listing, so that a file really named "a?.txt" does not bring in
        // "ab.txt" as well.
        if (opened.folder->IdOf(name).result) {
            expanded.paths.push_back(path);
            continue;
        }
        const std::vector<std::string> names = MatchingNames(*opened.folder, name);
        if (names.empty()) expanded.unmatched.push_back(path);
        for (const std::string& match : names) expanded.paths.push_back(JoinPath(folderPath, match));
    }
    return expanded;
}

}  // namespace velmora::cli
