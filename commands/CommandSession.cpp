/*
 * Runs each command with a fresh context over the session's lasting backup state and stop flag.
 */
#include "commands/CommandSession.h"

namespace velmora {

void CommandSession::Run(CommandKind kind, const std::string& path, const BoxTexts& boxes) {
    RecodeContext context{files_, messages_, backup_};
    context.stop = &stop_;
    RunWindowCommand(context, kind, path, boxes);
}

}  // namespace velmora
