#include "batch/RunFiles.h"

#include <memory>
#include <optional>

#include "engine/Paths.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

struct RunTarget {
    std::string folder;
    std::string extension;
};

// One walk: where it reports, what it does with each folder's files, how far it came.
struct Walk {
    FileServices& files;
    UserMessages& messages;
    const FolderFiles& each;
    std::string extension;
    int folders = 0;
};

void Report(FileServices& files, UserMessages& messages, std::string_view kind, std::string_view detail,
            int reason = 0) {
    messages.DisplayFailure(texts::kErrorCaption, kind, detail, files.ReasonText(reason));
}

// The folder and extension of the run, or nullopt after the error dialog.
std::optional<RunTarget> CheckTarget(FileServices& files, UserMessages& messages, const std::string& path) {
    auto refuse = [&](std::string_view detail) -> std::optional<RunTarget> {
        Report(files, messages, texts::kBadInput, detail);
        return std::nullopt;
    };
    if (path.empty()) return refuse(texts::kNoFileName);
    RunTarget target{FolderPart(path), ExtensionOf(path)};
    if (target.folder.empty()) return refuse(texts::kNeedFolder);
    if (target.extension.empty()) return refuse(texts::kNeedExtension);
    return target;
}

void ReportNoFiles(FileServices& files, UserMessages& messages, const RunTarget& target, int reason = 0) {
    std::string detail(texts::kNoFilesFound);
    detail.append(target.extension).append(texts::kNoFilesFoundFolder).append(target.folder);
    Report(files, messages, texts::kIoError, detail, reason);
}

// A folder that cannot be read for any reason but a want of permission would leave its
// files silently undone.
bool ReportFolderFailure(Walk& walk, std::string_view detail, const std::string& folder, int reason) {
    Report(walk.files, walk.messages, texts::kIoError, std::string(detail) + folder, reason);
    return false;
}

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

// A folder of the walk: its sub-folders, the next of them to walk, and what the walk
// needs to come back to it.
struct Level {
    std::vector<std::string> subFolders;
    std::size_t next = 0;
    FileId id;
    std::size_t pathLength = 0;
};

// Counts the folder, gives its own files and takes the names of its sub-folders. A
// folder this user may not read holds nothing; any other failure stops the walk.
bool EnterFolder(Walk& walk, Folder& folder, const std::string& path, std::vector<Level>& levels) {
    ++walk.folders;
    const MatchingFiles files = ListMatchingFiles(folder, walk.extension);
    if (!files.result && !files.denied)
        return ReportFolderFailure(walk, texts::kCannotListFolder, path, files.result.reason);
    if (!walk.each(folder, path, files.names)) return false;

    const Listing listing = folder.List("*");
    if (!listing.result && !listing.denied)
        return ReportFolderFailure(walk, texts::kCannotListFolder, path, listing.result.reason);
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
// the folder it left. False when the walk is to stop.
bool WalkTree(Walk& walk, std::unique_ptr<Folder> folder, std::string path) {
    std::vector<Level> levels;
    if (!EnterFolder(walk, *folder, path, levels)) return false;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next < level.subFolders.size()) {
            const std::string name = level.subFolders[level.next++];
            OpenedFolder sub = folder->OpenSubFolder(name);
            if (sub.status == FolderStatus::kNotFolder) continue;
            if (sub.status == FolderStatus::kDenied) {
                ++walk.folders;  // counted, with no files
                continue;
            }
            if (sub.status != FolderStatus::kOpened)
                return ReportFolderFailure(walk, texts::kCannotOpenFolder, JoinPath(path, name), sub.reason);
            folder = std::move(sub.folder);
            path = JoinPath(path, name);
            if (!EnterFolder(walk, *folder, path, levels)) return false;
            continue;
        }
        levels.pop_back();
        if (levels.empty()) break;
        path.resize(levels.back().pathLength);
        OpenedFolder parent = folder->OpenParent();
        // A folder moved elsewhere under the walk: its ".." leads out of the tree.
        if (parent.status != FolderStatus::kOpened || parent.folder->Id() != levels.back().id)
            return ReportFolderFailure(walk, texts::kCannotReturnToFolder, path, parent.reason);
        folder = std::move(parent.folder);
    }
    return true;
}

// The run's folder and its matching files; nullopt after the dialog when it has none.
struct RunFolder {
    std::unique_ptr<Folder> folder;
    std::vector<std::string> names;
};
std::optional<RunFolder> OpenRunFolder(Walk& walk, const RunTarget& target) {
    OpenedFolder opened = walk.files.OpenFolder(target.folder);
    if (opened.status == FolderStatus::kFailed) {
        ReportFolderFailure(walk, texts::kCannotOpenFolder, target.folder, opened.reason);
        return std::nullopt;
    }
    if (opened.status != FolderStatus::kOpened) {
        ReportNoFiles(walk.files, walk.messages, target, opened.reason);
        return std::nullopt;
    }
    MatchingFiles files = ListMatchingFiles(*opened.folder, target.extension);
    if (!files.result && !files.denied) {
        ReportFolderFailure(walk, texts::kCannotListFolder, target.folder, files.result.reason);
        return std::nullopt;
    }
    if (files.names.empty()) {
        ReportNoFiles(walk.files, walk.messages, target, files.result.reason);
        return std::nullopt;
    }
    return RunFolder{std::move(opened.folder), std::move(files.names)};
}

}  // namespace

RunWalk WalkRunFiles(FileServices& files, UserMessages& messages, const std::string& path, bool tree,
                     const FolderFiles& each) {
    const auto target = CheckTarget(files, messages, path);
    if (!target) return {};
    Walk walk{files, messages, each, target->extension};
    std::optional<RunFolder> opened = OpenRunFolder(walk, *target);
    if (!opened) return {};
    if (!tree) {
        const bool complete = each(*opened->folder, target->folder, opened->names);
        return {true, complete, 1};
    }
    // The top folder must itself hold a matching file; the walk then lists it again.
    const bool complete = WalkTree(walk, std::move(opened->folder), target->folder);
    return {true, complete, walk.folders};
}

}  // namespace velmora
