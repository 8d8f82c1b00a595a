#pragma once

#include <span>
#include <string>

#include "commands/Commands.h"
#include "engine/FileServices.h"
#include "engine/UserMessages.h"

namespace velmora {

// Puts each file's ".bak" copy back under its name in one atomic rename, the copy's name
// gone: each path, or each file the folder or tree command would recode from it. A file
// without a copy is told as an error and left alone; the others are still restored.
class RestoreCommand {
public:
    RestoreCommand(FileServices& files, UserMessages& messages) : files_(files), messages_(messages) {}

    // True when every file had its copy put back. The status line ends with the count.
    bool Run(CommandKind kind, std::span<const std::string> paths);

private:
    bool Restore(Folder& folder, std::string_view name, const std::string& path);
    bool Sync(Folder& folder, const std::string& folderPath);
    bool Fail(std::string_view kind, std::string_view detail, int reason);

    FileServices& files_;
    UserMessages& messages_;
    std::size_t restored_ = 0;
};

}  // namespace velmora
