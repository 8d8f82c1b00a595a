#include "batch/BatchRuns.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/Paths.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

struct RunTarget {
    std::string folder;
    std::string extension;
};

void Report(RecodeContext& context, std::string_view kind, std::string_view detail, int reason = 0) {
    context.messages.DisplayFailure(texts::kErrorCaption, kind, detail, context.files.Describe(reason));
}

// The folder and extension of the run, or nullopt after the error dialog.
std::optional<RunTarget> CheckTarget(RecodeContext& context, const std::string& path) {
    auto refuse = [&](std::string_view kind, std::string_view detail) -> std::optional<RunTarget> {
        Report(context, kind, detail);
        return std::nullopt;
    };
    if (path.empty()) return refuse(texts::kBadInput, texts::kNoFileName);
    RunTarget target{FolderPart(path), ExtensionOf(path)};
    if (target.folder.empty()) return refuse(texts::kBadInput, texts::kNeedFolder);
    if (target.extension.empty()) return refuse(texts::kBadInput, texts::kNeedExtension);
    return target;
}

bool ReportNoFiles(RecodeContext& context, const RunTarget& target, int reason = 0) {
    std::string detail(texts::kNoFilesFound);
    detail.append(target.extension).append(texts::kNoFilesFoundFolder).append(target.folder);
    Report(context, texts::kIoError, detail, reason);
    return false;
}

// A folder that cannot be read for any reason but a want of permission would leave its
// files silently undone.
bool ReportFolderFailure(RecodeContext& context, std::string_view detail, const std::string& folder, int reason) {
    Report(context, texts::kIoError, std::string(detail) + folder, reason);
    return false;
}

// The folder's matching plain files, taken in full before any is recoded, so that a
// recoded file, a new backup or a temporary file is never taken up in the same run.
struct MatchingFiles {
    std::vector<std::string> names;
    CallOutcome result;
    bool denied = false;
};
MatchingFiles ListMatchingFiles(Folder& folder, const std::string& extension) {
    Listing listing = folder.List("*" + extension);
    MatchingFiles files{{}, listing.result, listing.denied};
    for (FolderEntry& entry : listing.entries) {
        if (entry.kind == EntryKind::kFile && !entry.hidden && !IsOwnTempName(entry.name))
            files.names.push_back(std::move(entry.name));
    }
    return files;
}

// What a run does with each listed file of a folder.
using FileAction = std::function<FileOutcome(WorkFolder& work, const std::string& name)>;

struct TreeRun {
    RecodeContext& context;
    std::string extension;
    const FileAction& action;
    int files = 0;
    int folders = 0;
    bool fileFailed = false;  // with keepGoing, the run went on past it
};

// Recodes the listed files of one folder, then makes their renames durable once for all
// of them. A file left as it was counts as done. False when the run is to stop: at the
// first failing file, unless the command goes on past failures.
bool RecodeEach(TreeRun& run, WorkFolder& work, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        switch (run.action(work, name)) {
            case FileOutcome::kRecoded:
            case FileOutcome::kUnchanged:
                ++run.files;
                break;
            case FileOutcome::kSkipped:
                break;
            case FileOutcome::kFailed:
                run.fileFailed = true;
                if (!run.context.keepGoing) return false;
                break;
        }
    }
    return SyncFolder(run.context, work);
}

// A folder of the walk: its sub-folders, the next of them to walk, and what the walk
// needs to come back to it.
struct Level {
    std::vector<std::string> subFolders;
    std::size_t next = 0;
    FileId id;
    std::size_t pathLength = 0;
};

// Counts the folder, recodes its own files and takes the names of its sub-folders. A
// folder this user may not read holds nothing; any other failure stops the run.
bool EnterFolder(TreeRun& run, Folder& folder, const std::string& path, std::vector<Level>& levels) {
    ++run.folders;
    WorkFolder work{folder, path};
    const MatchingFiles files = ListMatchingFiles(folder, run.extension);
    if (!files.result && !files.denied)
        return ReportFolderFailure(run.context, texts::kCannotListFolder, path, files.result.reason);
    if (!RecodeEach(run, work, files.names)) return false;

    const Listing listing = folder.List("*");
    if (!listing.result && !listing.denied)
        return ReportFolderFailure(run.context, texts::kCannotListFolder, path, listing.result.reason);
    Level level{{}, 0, folder.Id(), path.size()};
    for (const FolderEntry& entry : listing.entries) {
        if (entry.kind == EntryKind::kDirectory && !entry.hidden && entry.name != "." && entry.name != "..")
            level.subFolders.push_back(entry.name);
    }
    levels.push_back(std::move(level));
    return true;
}

// Depth first: the folder's own files, then each sub-folder in full. A sub-folder is
// opened by name in its parent and never through a link, so the walk cannot loop or leave
// the tree. Only the folder at work is held open, so that no depth runs out of
// descriptors: the walk comes back through a sub-folder's ".." once that is sure to be
// the folder it left. False when the run is to stop.
bool WalkTree(TreeRun& run, std::unique_ptr<Folder> folder, std::string path) {
    std::vector<Level> levels;
    if (!EnterFolder(run, *folder, path, levels)) return false;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next < level.subFolders.size()) {
            const std::string name = level.subFolders[level.next++];
            OpenedFolder sub = folder->OpenSubFolder(name);
            if (sub.status == FolderStatus::kNotFolder) continue;
            if (sub.status == FolderStatus::kDenied) {
                ++run.folders;  // counted, with no files
                continue;
            }
            if (sub.status != FolderStatus::kOpened)
                return ReportFolderFailure(run.context, texts::kCannotOpenFolder, JoinPath(path, name), sub.reason);
            folder = std::move(sub.folder);
            path = JoinPath(path, name);
            if (!EnterFolder(run, *folder, path, levels)) return false;
            continue;
        }
        levels.pop_back();
        if (levels.empty()) break;
        path.resize(levels.back().pathLength);
        OpenedFolder parent = folder->OpenParent();
        // A folder moved elsewhere under the walk: its ".." leads out of the tree.
        if (parent.status != FolderStatus::kOpened || parent.folder->Id() != levels.back().id)
            return ReportFolderFailure(run.context, texts::kCannotReturnToFolder, path, parent.reason);
        folder = std::move(parent.folder);
    }
    return true;
}

// The run's folder and its matching files; nullopt after the dialog when it has none.
struct RunFolder {
    std::unique_ptr<Folder> folder;
    std::vector<std::string> names;
};
std::optional<RunFolder> OpenRunFolder(RecodeContext& context, const RunTarget& target) {
    OpenedFolder opened = context.files.OpenFolder(target.folder);
    if (opened.status == FolderStatus::kFailed) {
        ReportFolderFailure(context, texts::kCannotOpenFolder, target.folder, opened.reason);
        return std::nullopt;
    }
    if (opened.status != FolderStatus::kOpened) {
        ReportNoFiles(context, target, opened.reason);
        return std::nullopt;
    }
    MatchingFiles files = ListMatchingFiles(*opened.folder, target.extension);
    if (!files.result && !files.denied) {
        ReportFolderFailure(context, texts::kCannotListFolder, target.folder, files.result.reason);
        return std::nullopt;
    }
    if (files.names.empty()) {
        ReportNoFiles(context, target, files.result.reason);
        return std::nullopt;
    }
    return RunFolder{std::move(opened.folder), std::move(files.names)};
}

// The run's checks, then the action on each matching file of the folder (or of the
// tree), then the final status line.
bool RunOverFiles(RecodeContext& context, const std::string& path, bool tree, const FileAction& action) {
    const auto target = CheckTarget(context, path);
    if (!target) return false;
    std::optional<RunFolder> opened = OpenRunFolder(context, *target);
    if (!opened) return false;

    TreeRun run{context, target->extension, action};
    if (!tree) {
        WorkFolder top{*opened->folder, target->folder};
        const bool allDone = RecodeEach(run, top, opened->names);
        context.messages.SetStatus(std::string(texts::kStatusFilesDone) + std::to_string(run.files));
        return allDone && !run.fileFailed;
    }
    // The top folder must itself hold a matching file; the walk then lists it again.
    const bool allDone = WalkTree(run, std::move(opened->folder), target->folder);
    context.messages.SetStatus(std::string(texts::kStatusFilesDone) + std::to_string(run.files) +
                               std::string(texts::kStatusFoldersDone) + std::to_string(run.folders));
    return allDone && !run.fileFailed;
}

FileAction Recoding(RecodeContext& context, SourceChoice source, Encoding result, LineMode lineMode) {
    return [&context, source, result, lineMode](WorkFolder& work, const std::string& name) {
        return RecodeListedFile(context, work, name, source, result, lineMode);
    };
}

}  // namespace

bool RecodeFolder(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                  LineMode lineMode) {
    return RunOverFiles(context, path, false, Recoding(context, source, result, lineMode));
}

bool RecodeTree(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                LineMode lineMode) {
    return RunOverFiles(context, path, true, Recoding(context, source, result, lineMode));
}

bool VisitRunFiles(RecodeContext& context, const std::string& path, bool tree, const VisitFile& visit) {
    return RunOverFiles(context, path, tree, [&visit](WorkFolder& work, const std::string& name) {
        return visit(JoinPath(work.path, name)) ? FileOutcome::kRecoded : FileOutcome::kFailed;
    });
}

}  // namespace velmora
