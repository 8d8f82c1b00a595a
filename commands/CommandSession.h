#pragma once

#include <string>

#include "commands/Commands.h"
#include "engine/FileServices.h"
#include "engine/RecodeFile.h"
#include "engine/UserMessages.h"

namespace velmora {

// What a window's commands share while the program runs: the file services, the way to
// the user, and the backup question's state.
class CommandSession {
public:
    CommandSession(FileServices& files, UserMessages& messages) : files_(files), messages_(messages) {}

    // One command as the window's button gives it (see RunWindowCommand).
    void Run(CommandKind kind, const std::string& path, const BoxTexts& boxes);

private:
    FileServices& files_;
    UserMessages& messages_;
    BackupState backup_;
};

}  // namespace velmora
