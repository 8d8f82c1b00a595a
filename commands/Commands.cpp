/*
 * Starts recodings, either from the window or over a list of paths. Both entries reset the backup
 * question and the recoded list, then pass each path to RecodePath, which picks the file, folder
 * or tree run. The window entry confirms and reads the box texts first; the other also clears the
 * counts.
 */
#include "commands/Commands.h"

#include "batch/BatchRuns.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

bool RecodePath(RecodeContext& context, CommandKind kind, const std::string& path, const Choices& choices) {
    switch (kind) {
        case CommandKind::kOneFile:
            return RecodeFile(context, path, choices.source, choices.target, choices.lineMode);
        case CommandKind::kFolder:
            return RecodeFolder(context, path, choices.source, choices.target, choices.lineMode);
        case CommandKind::kTree:
            return RecodeTree(context, path, choices.source, choices.target, choices.lineMode);
    }
    return false;
}

bool Confirmed(UserMessages& messages, CommandKind kind) {
    if (kind == CommandKind::kOneFile) return true;
    const std::string_view question = kind == CommandKind::kFolder ? texts::kConfirmFolderRun : texts::kConfirmTreeRun;
    return messages.AskYesNo(texts::kQuestionCaption, question) == Answer::kYes;
}

}  // namespace

void RunWindowCommand(RecodeContext& context, CommandKind kind, const std::string& path, const BoxTexts& boxes) {
    context.backup.AskFlag = true;
    context.recoded.clear();
    if (!Confirmed(context.messages, kind)) return;
    const auto choices = ReadChoices(boxes.source, boxes.result, boxes.lineMode, context.messages);
    if (choices) RecodePath(context, kind, path, *choices);
    if (kind == CommandKind::kOneFile) context.messages.SetStatus(texts::kStatusDone);
}

bool RunCommandOverPaths(RecodeContext& context, CommandKind kind, std::span<const std::string> paths,
                         const Choices& choices, std::optional<bool> backupAnswer) {
    context.backup.AskFlag = !backupAnswer.has_value();
    // Without an answer given beforehand, AskFlag is true and KeepBackup retains its earlier
    // value. An answer of false makes both false: no question and no backup.
    context.backup.KeepBackup = backupAnswer.value_or(context.backup.KeepBackup);
    context.recoded.clear();
    context.counts = {};
    bool allDone = true;
    for (const std::string& path : paths) {
        if (RecodePath(context, kind, path, choices)) continue;
        allDone = false;
        // When the loop goes on, allDone stays false, so the closing status is withheld and the
        // caller still learns of the failure. An empty list of paths counts as all done.
        if (!context.keepGoing) return false;
    }
    if (kind == CommandKind::kOneFile && allDone) context.messages.SetStatus(texts::kStatusDone);
    return allDone;
}

}  // namespace velmora
