#include "batch/BatchRuns.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "batch/FileBatch.h"
#include "batch/RunFiles.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

// A folder or tree run's recoding, its flushing and its count of files done.
struct RecodeRun {
    RecodeContext& context;
    SourceChoice source;
    Encoding target;
    LineMode lineMode;
    std::unique_ptr<Flusher> flusher = context.files.MakeFlusher();
    // Asked once: the descriptor limit holds for the whole run.
    std::size_t batchFiles = std::min(kBatchFiles, context.files.FilesToKeepOpen());
    int files = 0;
    bool fileFailed = false;  // with keepGoing, the run went on past it
    bool stopped = false;     // asked to stop, it took up no further file
};

bool StopAsked(RecodeRun& run) {
    if (run.context.stop != nullptr && run.context.stop->load()) run.stopped = true;
    return run.stopped;
}

// Recodes the listed files of one folder batch by batch: a batch's files are made durable
// together before any of them is put in place, and the folder is synced after. A file left
// as it was counts as done. False when the run is to stop: at the first failing file,
// unless the command goes on past failures, or when asked to. A stop still puts the files
// recoded so far in place, so that each name holds its old or its new text.
bool RecodeBatches(RecodeRun& run, WorkFolder& work, FileBatch& batch, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (StopAsked(run)) break;
        switch (RecodeListedFile(run.context, work, name, run.source, run.target, run.lineMode)) {
            case FileOutcome::kPending:
                if (batch.Full() && !batch.Settle()) return false;
                break;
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
            case FileOutcome::kStopped:
                return false;
        }
    }
    return batch.Settle() && !run.stopped;
}

bool RecodeEach(RecodeRun& run, Folder& folder, const std::string& path, const std::vector<std::string>& names) {
    if (StopAsked(run)) return false;
    WorkFolder work{folder, path};
    FileBatch batch(run.context, work, *run.flusher, run.batchFiles);
    const bool goOn = RecodeBatches(run, work, batch, names);
    run.files += batch.Done();
    if (batch.Failed()) run.fileFailed = true;
    return goOn;
}

// The run's checks, its files recoded, then the final status line.
bool RecodeRunFiles(RecodeRun& run, const std::string& path, bool tree) {
    const RunWalk walk =
        WalkRunFiles(run.context.files, run.context.messages, path, tree,
                     [&run](Folder& folder, const std::string& folderPath, const std::vector<std::string>& names) {
                         return RecodeEach(run, folder, folderPath, names);
                     });
    if (!walk.matched) return false;
    std::string status(run.stopped ? texts::kStatusStopped : "");
    status.append(texts::kStatusFilesDone).append(std::to_string(run.files));
    if (tree && !run.stopped) status.append(texts::kStatusFoldersDone).append(std::to_string(walk.folders));
    run.context.messages.SetStatus(status);
    return walk.complete && !run.fileFailed;
}

}  // namespace

bool RecodeFolder(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                  LineMode lineMode) {
    RecodeRun run{context, source, target, lineMode};
    return RecodeRunFiles(run, path, false);
}

bool RecodeTree(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                LineMode lineMode) {
    RecodeRun run{context, source, target, lineMode};
    return RecodeRunFiles(run, path, true);
}

}  // namespace velmora
