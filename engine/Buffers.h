#pragma once

#include <cstddef>

namespace velmora {

// Size of the read and write buffers of a file job: large enough that the disk is
// touched rarely, small enough that memory stays flat whatever the file's size. Measured
// on 100 MB: 32 KiB costs CPU in system calls, 128 and 256 KiB are no faster, and 1 MiB
// is slower, its buffers no longer in the cache.
inline constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace velmora
