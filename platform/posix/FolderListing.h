#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileServices.h"

namespace velmora::posix {

// Entries of the folder whose names match the wildcard pattern; empty when it cannot be listed.
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view pattern);

}  // namespace velmora::posix
