#pragma once

#include "PosixFileServices.h"

namespace velmora {
using NativeFileServices = PosixFileServices;
}  // namespace velmora
