#pragma once

#include <cstddef>

namespace velmora {

// Size of the read and write buffers of a file job: large enough that the disk is
// touched rarely, small enough that memory stays flat whatever the file's size.
inline constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace velmora
