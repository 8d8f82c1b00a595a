#pragma once

#include <atomic>
#include <string>

#include "commands/Commands.h"
#include "engine/FileServices.h"
#include "engine/RecodeFile.h"
#include "engine/UserMessages.h"

namespace velmora {

// What a window's commands share while the program runs: the file services, the way to
// the user, the backup question's state, and the stop of the command at work.
class CommandSession {
public:
    CommandSession(FileServices& files, UserMessages& messages) : files_(files), messages_(messages) {}

    // One command as the window's button gives it (see RunWindowCommand). A folder or tree
    // run asked to stop ends before its next file.
    void Run(CommandKind kind, const std::string& path, const BoxTexts& boxes);

    // From any thread: the command at work stops before its next file.
    void Stop() { stop_ = true; }
    // Before a command starts, on the thread that may stop it, so that no stop is lost: a
    // stop asked of an earlier command is forgotten.
    void ForgetStop() { stop_ = false; }

private:
    FileServices& files_;
    UserMessages& messages_;
    BackupState backup_;
    std::atomic<bool> stop_{false};
};

}  // namespace velmora
