#include "BatchRuns.h"

#include <optional>
#include <set>
#include <vector>

#include "Paths.h"
#include "Texts.h"

namespace velmora {
namespace {

struct RunTarget {
    std::string folder;
    std::string extension;
};

// The folder and extension of the run, or nullopt after the error dialog.
std::optional<RunTarget> CheckTarget(RecodeContext& context, const std::string& path) {
    auto refuse = [&](std::string_view kind, std::string_view detail) -> std::optional<RunTarget> {
        context.messages.Display(texts::kErrorCaption, kind, detail);
        return std::nullopt;
    };
    if (path.empty()) return refuse(texts::kBadInput, texts::kNoFileName);
    RunTarget target{FolderPart(path), ExtensionOf(path)};
    if (target.folder.empty()) return refuse(texts::kBadInput, texts::kNeedFolder);
    if (target.extension.empty()) return refuse(texts::kBadInput, texts::kNeedExtension);
    return target;
}

// The folder's matching plain files, taken in full before any is recoded, so that a
// recoded file, a new backup or a temporary file is never taken up in the same run.
std::vector<std::string> MatchingFiles(FileServices& files, const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (FolderEntry& entry : files.List(folder, "*" + extension)) {
        if (entry.kind == EntryKind::kFile && !entry.hidden && !IsOwnTempName(entry.name))
            names.push_back(std::move(entry.name));
    }
    return names;
}

bool ReportNoFiles(RecodeContext& context, const RunTarget& target) {
    std::string detail(texts::kNoFilesFound);
    detail.append(target.extension).append(texts::kNoFilesFoundFolder).append(target.folder);
    context.messages.Display(texts::kErrorCaption, texts::kIoError, detail);
    return false;
}

struct TreeRun {
    RecodeContext& context;
    std::string extension;
    const VisitFile& visit;
    int files = 0;
    int folders = 0;
};

// A listed name may be an older backup that a file before it has just replaced with a
// fresh one ("a.bak.bak" in a ".bak" run); that copy holds a source text and is skipped.
bool RecodeEach(TreeRun& run, const std::string& folder, const std::vector<std::string>& names) {
    std::set<std::string> backupsMade;
    for (const std::string& name : names) {
        if (backupsMade.contains(name)) continue;
        if (!run.visit(JoinPath(folder, name))) return false;
        ++run.files;
        if (run.context.backup.KeepBackup) backupsMade.insert(name + std::string(kBackupSuffix));
    }
    return true;
}

// Depth first: the folder's own files, then each sub-folder in full. Links to folders
// are not walked, so the walk cannot loop. False when a file failed.
bool WalkFolder(TreeRun& run, const std::string& folder) {
    ++run.folders;
    if (!RecodeEach(run, folder, MatchingFiles(run.context.files, folder, run.extension))) return false;
    for (const FolderEntry& entry : run.context.files.List(folder, "*")) {
        if (entry.kind != EntryKind::kDirectory || entry.hidden || entry.name == "." || entry.name == "..") continue;
        if (!WalkFolder(run, JoinPath(folder, entry.name))) return false;
    }
    return true;
}

}  // namespace

bool VisitRunFiles(RecodeContext& context, const std::string& path, bool tree, const VisitFile& visit) {
    const auto target = CheckTarget(context, path);
    if (!target) return false;
    const std::vector<std::string> names = MatchingFiles(context.files, target->folder, target->extension);
    if (names.empty()) return ReportNoFiles(context, *target);

    TreeRun run{context, target->extension, visit};
    if (!tree) {
        const bool allDone = RecodeEach(run, target->folder, names);
        context.messages.SetStatus(std::string(texts::kStatusFilesDone) + std::to_string(run.files));
        return allDone;
    }
    const bool allDone = WalkFolder(run, target->folder);
    context.messages.SetStatus(std::string(texts::kStatusFilesDone) + std::to_string(run.files) +
                               std::string(texts::kStatusFoldersDone) + std::to_string(run.folders));
    return allDone;
}

bool RecodeFolder(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                  LineMode lineMode) {
    return VisitRunFiles(context, path, false, [&](const std::string& file) {
        return RecodeFile(context, file, source, result, lineMode);
    });
}

bool RecodeTree(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                LineMode lineMode) {
    return VisitRunFiles(context, path, true, [&](const std::string& file) {
        return RecodeFile(context, file, source, result, lineMode);
    });
}

}  // namespace velmora
