#pragma once

#include <windows.h>

#include "engine/FileServices.h"
#include "platform/win32/SystemCalls.h"

namespace velmora::win32 {

// The path of what the handle is open on now, as the user writes it (no "\\?\" prefix).
ResolvedPath PathOfHandle(SystemCalls& calls, HANDLE handle);

}  // namespace velmora::win32
