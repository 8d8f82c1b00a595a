#pragma once

#include <cstddef>
#include <string_view>

#include "FileServices.h"

namespace velmora {

// Writes the backup as a durable copy of the source, with its permissions, where no hard
// link can be made; the source stays in place. A partial copy is removed. copyId is the
// copy's id when it succeeded.
Result CopyToBackup(Folder& folder, std::string_view name, std::string_view backupName, const FileFacts& source,
                    std::size_t bufferSize, FileId& copyId);

}  // namespace velmora
