#include "batch/FileBatch.h"

#include <utility>

#include "engine/Texts.h"

namespace velmora {

FileBatch::FileBatch(RecodeContext& context, WorkFolder& work, Flusher& flusher, std::size_t mostFiles)
    : context_(context), work_(work), flusher_(flusher), mostFiles_(mostFiles) {
    work_.pending = &pending_;
    work_.settle = [this] { return Settle(); };
}

FileBatch::~FileBatch() {
    DiscardFrom(0);
    work_.pending = nullptr;
    work_.settle = nullptr;
}

bool FileBatch::Full() const {
    std::uint64_t bytes = 0;
    for (const PendingFile& file : pending_) bytes += file.size;
    return pending_.size() >= mostFiles_ || bytes >= kBatchBytes;
}

void FileBatch::DiscardFrom(std::size_t first) {
    for (std::size_t i = first; i < pending_.size(); ++i) Discard(work_, pending_[i]);
    pending_.clear();
}

// Each temporary file is closed once it is durable, before any rename. False after the
// error dialog, every file of the batch failed and its temporary file removed.
bool FileBatch::FlushAll() {
    std::vector<WritableFile*> files;
    for (const PendingFile& file : pending_) files.push_back(file.temp.get());
    std::vector<CallOutcome> outcomes = flusher_.FlushAll(files);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const CallOutcome closed = pending_[i].temp->Close();
        if (outcomes[i]) outcomes[i] = closed;
    }
    for (const CallOutcome& outcome : outcomes) {
        if (outcome) continue;
        const std::string first = pending_.front().path;
        context_.counts.failed += pending_.size();
        DiscardFrom(0);
        std::string detail(texts::kCannotWriteCharacter);
        context_.messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, detail.append(first),
                                         context_.files.ReasonText(outcome.reason));
        return false;
    }
    return true;
}

bool FileBatch::Settle() {
    if (settling_) return true;  // a failure told while this batch is put in place
    settling_ = true;
    bool goOn = true;
    if (!pending_.empty() && !FlushAll()) {
        failed_ = true;
        goOn = context_.keepGoing;
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const FileOutcome outcome = PutInPlace(context_, work_, pending_[i]);
        if (outcome == FileOutcome::kRecoded) ++done_;
        if (outcome != FileOutcome::kFailed) continue;
        failed_ = true;
        if (context_.keepGoing) continue;
        DiscardFrom(i + 1);
        goOn = false;
    }
    std::vector<TakenLock> locks;
    for (PendingFile& file : pending_) locks.push_back(std::move(file.lock));
    flusher_.ReleaseAll(locks);
    pending_.clear();
    // Only now are the renames sure to outlast a power cut.
    if (!SyncFolder(context_, work_)) {
        failed_ = true;
        goOn = false;
    }
    settling_ = false;
    return goOn;
}

}  // namespace velmora
