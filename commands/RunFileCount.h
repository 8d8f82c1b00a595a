#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "commands/Commands.h"
#include "engine/FileServices.h"

namespace velmora {

// How many files a folder or tree command over the paths would take up, from a listing
// pass that reads no file. Its failures are not told: the run itself meets them and tells them.
std::size_t CountRunFiles(FileServices& files, CommandKind kind, std::span<const std::string> paths);

}  // namespace velmora
