#pragma once

#include <string_view>

#include "engine/FileServices.h"
#include "platform/posix/SystemCalls.h"

namespace velmora::posix {

// Entries of the open folder whose names match the wildcard pattern, read through a
// descriptor of its own; failed when the folder cannot be read to its end.
Listing ListFolder(SystemCalls& calls, int folder, std::string_view pattern);

}  // namespace velmora::posix
