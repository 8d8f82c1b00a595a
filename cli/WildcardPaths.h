#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/FileServices.h"

namespace velmora::cli {

// What the paths of a command line name once their patterns are expanded.
struct ExpandedPaths {
    std::vector<std::string> paths;
    std::vector<std::string> unmatched;  // the patterns that named no file
};

// Expands a path whose last component holds * or ? into the files of its folder that match,
// by the rules the folder run lists with, sorted by name; hidden files and the program's
// own temporary files are left out as there. A name that exists as typed stays as it is.
// Windows shells leave the expansion to the program.
ExpandedPaths ExpandWildcards(std::span<const std::string> paths, FileServices& files);

}  // namespace velmora::cli
