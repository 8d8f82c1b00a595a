#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/FileServices.h"
#include "engine/UserMessages.h"

namespace velmora {

// What a run does with the matching files of one folder of its walk, named in that folder,
// which is shown by its path. The walk stops where it returns false.
using FolderFiles = std::function<bool(Folder& folder, const std::string& path, const std::vector<std::string>& names)>;

// How a walk over a run's files went.
struct RunWalk {
    bool matched = false;   // the checks passed and the path's folder holds matching files
    bool complete = false;  // matched, and every folder was walked to its end
    int folders = 0;        // those walked, a folder this user may not read included
};

// The checks of a folder run (tree false) or a tree run on the path, then its matching
// plain files folder by folder: the path's folder, and in a tree run every folder below it,
// depth first. A folder's files are listed in full before they are given, so that a file
// the run writes is never taken up by it. Each failure of the checks or of the walk is
// shown as one error dialog.
RunWalk WalkRunFiles(FileServices& files, UserMessages& messages, const std::string& path, bool tree,
                     const FolderFiles& each);

}  // namespace velmora
