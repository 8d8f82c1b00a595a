/*
 * Undoes recodings by renaming each backup over its file, showing failures and going on to the
 * next. Run finds the files, by a folder walk or by resolving a single path; Restore handles one
 * file, and Sync follows once the renames in that folder are done. The restored_ count starts anew
 * with each Run and feeds the closing status.
 */
#include "commands/RestoreCommand.h"

#include <vector>

#include "batch/RunFiles.h"
#include "engine/Paths.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

constexpr std::string_view kCannotOpenBackup = "Нет копии или не получается её открыть: ";
constexpr std::string_view kBackupNotFile = "Копия не обычный файл, её нельзя вернуть: ";
constexpr std::string_view kCannotPutBack = "Не получается вернуть на место копию ";
constexpr std::string_view kRestoredCount = "Возвращено копий: ";

std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text(a);
    return text.append(b).append(c);
}

}  // namespace

// The result is false in every case, so a caller can show the failure and return it in one
// statement.
bool RestoreCommand::Fail(std::string_view kind, std::string_view detail, int reason) {
    messages_.DisplayFailure(texts::kErrorCaption, kind, detail, files_.ReasonText(reason));
    return false;
}

// The copy must be a plain file of the folder, not a link: what it names is put back. A
// run of this program at work on the file is waited for, so its result is not lost under
// the copy.
bool RestoreCommand::Restore(Folder& folder, std::string_view name, const std::string& path) {
    const std::string backupName = Concat(name, kBackupSuffix);
    messages_.FileBegins(path);
    OpenedFile backup = folder.OpenForReading(backupName);
    if (backup.status == OpenStatus::kNotRegularFile)
        return Fail(texts::kBadInput, Concat(kBackupNotFile, path, kBackupSuffix), 0);
    // The copy is opened only to learn that it is a regular file that can be opened. It is closed
    // again at once, because the rename below works by name.
    if (backup.status != OpenStatus::kOpened)
        return Fail(texts::kIoError, Concat(kCannotOpenBackup, path, kBackupSuffix), backup.reason);
    (void)backup.file->Close();
    OpenedFile current = folder.OpenForReading(name);
    // The lock object lives until Restore returns, so it spans the rename. When the current file
    // cannot be opened there is nothing to lock, and the copy is still put back: a missing
    // original is no failure.
    const TakenLock lock = current.file ? current.file->Lock(LockWait::kWait) : TakenLock{};
    if (const CallOutcome replaced = folder.Replace(backupName, name); !replaced)
        return Fail(texts::kIoError, Concat(kCannotPutBack, path, kBackupSuffix), replaced.reason);
    // Counted before the folder is synced, so a failing Sync makes Run return false but leaves
    // this file in the total.
    ++restored_;
    return true;
}

bool RestoreCommand::Sync(Folder& folder, const std::string& folderPath) {
    if (const CallOutcome synced = folder.Sync(); !synced)
        return Fail(texts::kIoError, Concat(texts::kCannotSyncFolder, folderPath.empty() ? "." : folderPath),
                    synced.reason);
    return true;
}

bool RestoreCommand::Run(CommandKind kind, std::span<const std::string> paths) {
    restored_ = 0;
    bool allDone = true;
    const auto eachListed = [&](Folder& folder, const std::string& folderPath, const std::vector<std::string>& names) {
        // Restore stands to the left of && so that it runs even after allDone has turned false;
        // the other order would skip every file after the first failure. Sync below follows the
        // same rule, as some renames may have succeeded.
        for (const std::string& name : names) allDone = Restore(folder, name, JoinPath(folderPath, name)) && allDone;
        allDone = Sync(folder, folderPath) && allDone;
        return true;
    };
    for (const std::string& path : paths) {
        if (kind != CommandKind::kOneFile) {
            allDone = WalkRunFiles(files_, messages_, path, kind == CommandKind::kTree, eachListed).complete && allDone;
            continue;
        }
        // As a recoding goes through a final link, so does its undo.
        const ResolvedPath resolved = files_.FollowLink(path);
        const std::string folderPath = FolderPart(resolved.path);
        OpenedFolder folder = files_.OpenFolder(folderPath);
        // A failed link resolution takes precedence: its reason is shown, and the folder's only
        // when the link was resolved.
        if (!resolved.result || folder.status != FolderStatus::kOpened) {
            allDone = Fail(texts::kIoError, Concat(texts::kCannotOpen, path),
                           resolved.result ? folder.reason : resolved.result.reason);
            continue;
        }
        // The file is reached through the resolved path, while messages name the path as it was
        // given.
        allDone = Restore(*folder.folder, FileNameOf(resolved.path), path) && allDone;
        allDone = Sync(*folder.folder, folderPath) && allDone;
    }
    messages_.SetStatus(Concat(kRestoredCount, std::to_string(restored_)));
    return allDone;
}

}  // namespace velmora
