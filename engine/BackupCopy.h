#pragma once

#include <cstddef>
#include <string_view>

#include "engine/FileServices.h"

namespace velmora {

// Fills copy with the bytes of the source called name, durably and with the source's
// permissions, where no hard link can be made; the source stays in place. Fails when the
// name no longer holds the file that was recoded.
CallOutcome CopyInto(Folder& folder, std::string_view name, WritableFile& copy, const FileFacts& source,
                     std::size_t bufferSize);

}  // namespace velmora
