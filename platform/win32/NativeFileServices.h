#pragma once

#include "Win32FileServices.h"

namespace velmora {
using NativeFileServices = Win32FileServices;
}  // namespace velmora
