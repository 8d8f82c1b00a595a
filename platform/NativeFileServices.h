#pragma once

// The file services of the system the program is built for.
#ifdef _WIN32
#include "platform/win32/Win32FileServices.h"
namespace velmora {
using NativeFileServices = Win32FileServices;
}  // namespace velmora
#else
#include "platform/posix/PosixFileServices.h"
namespace velmora {
using NativeFileServices = PosixFileServices;
}  // namespace velmora
#endif
