#pragma once

#include <windows.h>

#include <string_view>

#include "engine/FileServices.h"
#include "platform/win32/SystemCalls.h"

namespace velmora::win32 {

// Entries of the open folder whose long names match the wildcard pattern. Hidden, system
// and volume-label entries count as hidden; a reparse point (a link or a junction) is
// neither a file nor a folder.
Listing ListFolder(SystemCalls& calls, HANDLE folder, std::string_view pattern);

}  // namespace velmora::win32
