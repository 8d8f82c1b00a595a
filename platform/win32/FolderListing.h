#pragma once

#include <string>
#include <string_view>

#include "engine/FileServices.h"

namespace velmora::win32 {

// Entries of the folder whose long names match the wildcard pattern. Hidden, system and
// volume-label entries count as hidden; a reparse point (a link or a junction) is neither
// a file nor a folder.
Listing ListFolder(const std::string& folder, std::string_view pattern);

}  // namespace velmora::win32
