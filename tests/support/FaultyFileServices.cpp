/*
 * Wraps real folders, files and flushers so that a test can make chosen operations fail.
 * OpenFolder hands out a wrapped folder, and whatever that folder opens or creates is wrapped in
 * turn, so a single FaultyFileServices counts the calls made anywhere below it. An operation that
 * can fail asks ShouldFail, which counts the call and gives a reason, or 0 to let the real outcome
 * stand. Closing and group flushing do the real work first and only then replace its outcome. The
 * wrappers hold a reference to the services, which must therefore outlive them.
 */
#include "tests/support/FaultyFileServices.h"

namespace velmora::testing {
namespace {

using Op = FaultyFileServices::Op;

class FaultyReadable : public ReadableFile {
public:
    FaultyReadable(std::unique_ptr<ReadableFile> real, FaultyFileServices& faults)
        : real_(std::move(real)), faults_(faults) {}
    // A failed Read returns before the real file is touched: its position does not move and count
    // keeps the caller's value.
    CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) override {
        if (const int reason = faults_.ShouldFail(Op::kRead)) return FailedWith(reason);
        return real_->Read(buffer, count);
    }
    CallOutcome Rewind() override {
        if (const int reason = faults_.ShouldFail(Op::kRewind)) return FailedWith(reason);
        return real_->Rewind();
    }
    const FileFacts& Facts() const override { return real_->Facts(); }
    TakenLock Lock(LockWait wait) override { return real_->Lock(wait); }
    CallOutcome Close() override {
        // The real Close runs even when a failure is to be reported, so an injected fault does not
        // leave the file open.
        const CallOutcome closed = real_->Close();
        if (const int reason = faults_.ShouldFail(Op::kCloseSource)) return FailedWith(reason);
        return closed;
    }

private:
    std::unique_ptr<ReadableFile> real_;
    FaultyFileServices& faults_;
};

class FaultyWritable : public WritableFile {
public:
    FaultyWritable(std::unique_ptr<WritableFile> real, FaultyFileServices& faults)
        : real_(std::move(real)), faults_(faults) {}
    CallOutcome Write(std::span<const std::uint8_t> bytes) override {
        if (const int reason = faults_.ShouldFail(Op::kWrite)) return FailedWith(reason);
        return real_->Write(bytes);
    }
    CallOutcome Settle(const FileFacts& source) override { return real_->Settle(source); }
    // Shares the kCommit count with FaultyFlusher, so files flushed singly and in a group are
    // numbered in one sequence.
    CallOutcome Flush() override {
        if (const int reason = faults_.ShouldFail(Op::kCommit)) return FailedWith(reason);
        return real_->Flush();
    }
    FileId Id() const override { return real_->Id(); }
    // Gives FaultyFlusher the file under the wrapper; flushing that one bypasses Flush above, so
    // the commit is not counted twice.
    WritableFile& Real() { return *real_; }
    CallOutcome Close() override {
        const CallOutcome closed = real_->Close();
        if (const int reason = faults_.ShouldFail(Op::kCloseTemp)) return FailedWith(reason);
        return closed;
    }

private:
    std::unique_ptr<WritableFile> real_;
    FaultyFileServices& faults_;
};

// The real files flushed by the real flusher, then the faults applied in the files' order,
// whatever order its threads took them in.
class FaultyFlusher : public Flusher {
public:
    FaultyFlusher(std::unique_ptr<Flusher> real, FaultyFileServices& faults)
        : real_(std::move(real)), faults_(faults) {}
    std::vector<CallOutcome> FlushAll(std::span<WritableFile* const> files) override {
        std::vector<WritableFile*> reals;
        // The cast holds only for files made by FaultyFolder::CreateExclusive; another kind of
        // WritableFile here would be undefined behaviour.
        for (WritableFile* file : files) reals.push_back(&static_cast<FaultyWritable*>(file)->Real());
        std::vector<CallOutcome> outcomes = real_->FlushAll(reals);
        // Counts one commit per file once the real flushes are over. With FailAt(kCommit, 2), no
        // earlier commits and three files, the second outcome alone is replaced; with sticky the
        // third is too.
        for (CallOutcome& outcome : outcomes)
            if (const int reason = faults_.ShouldFail(Op::kCommit)) outcome = FailedWith(reason);
        return outcomes;
    }
    void ReleaseAll(std::span<TakenLock> locks) override { real_->ReleaseAll(locks); }

private:
    std::unique_ptr<Flusher> real_;
    FaultyFileServices& faults_;
};

class FaultyFolder : public Folder {
public:
    FaultyFolder(std::unique_ptr<Folder> real, FaultyFileServices& faults) : real_(std::move(real)), faults_(faults) {}

    OpenedFile OpenForReading(std::string_view name) override {
        if (const int reason = faults_.ShouldFail(Op::kOpen)) return {OpenStatus::kFailed, reason, nullptr};
        OpenedFile opened = real_->OpenForReading(name);
        // An open that gave no file keeps its status and reason and is passed on unwrapped.
        if (opened.file) opened.file = std::make_unique<FaultyReadable>(std::move(opened.file), faults_);
        return opened;
    }
    CreatedFile CreateExclusive(std::string_view name) override {
        if (const int reason = faults_.ShouldFail(Op::kCreate)) return {CreateStatus::kFailed, reason, nullptr};
        CreatedFile created = real_->CreateExclusive(name);
        if (created.file) created.file = std::make_unique<FaultyWritable>(std::move(created.file), faults_);
        return created;
    }
    NamedId IdOf(std::string_view name) override { return real_->IdOf(name); }
    CallOutcome RemoveFile(std::string_view name) override {
        return Fallible(Op::kRemove, [&] { return real_->RemoveFile(name); });
    }
    CallOutcome Link(std::string_view existing, std::string_view newName) override {
        return Fallible(Op::kLink, [&] { return real_->Link(existing, newName); });
    }
    CallOutcome Replace(std::string_view from, std::string_view to) override {
        return Fallible(Op::kReplace, [&] { return real_->Replace(from, to); });
    }
    CallOutcome Sync() override {
        return Fallible(Op::kSync, [&] { return real_->Sync(); });
    }
    Listing List(std::string_view pattern) override {
        // An injected failure gives an empty listing, and arrangeListing does not see it.
        if (const int reason = faults_.ShouldFail(Op::kList)) return {{}, FailedWith(reason), false};
        Listing listing = real_->List(pattern);
        if (faults_.arrangeListing) faults_.arrangeListing(listing.entries);
        return listing;
    }
    OpenedFolder OpenSubFolder(std::string_view name) override {
        if (const int reason = faults_.ShouldFail(Op::kOpenSubFolder)) return {FolderStatus::kFailed, reason, nullptr};
        return faults_.Wrap(real_->OpenSubFolder(name));
    }
    // Op has no entry for opening the parent, so this is neither counted nor failed, but calls on
    // the folder it returns are.
    OpenedFolder OpenParent() override { return faults_.Wrap(real_->OpenParent()); }
    FileId Id() const override { return real_->Id(); }

private:
    // Takes the real call as a lambda so that an injected failure returns without running it,
    // leaving the disk as it was.
    template <typename MakeCall>
    CallOutcome Fallible(Op op, MakeCall call) {
        if (const int reason = faults_.ShouldFail(op)) return FailedWith(reason);
        return call();
    }

    std::unique_ptr<Folder> real_;
    FaultyFileServices& faults_;
};

}  // namespace

// Looks up with find, since indexing would need a non-const map. Calls that were made to fail are
// included.
int FaultyFileServices::Calls(Op op) const {
    const auto it = calls_.find(op);
    return it == calls_.end() ? 0 : it->second;
}

// The call is counted before the hook runs, so Calls(op) inside beforeCall already includes it.
// The fault is looked up after the hook, so a FailAt made there applies to this very call.
int FaultyFileServices::ShouldFail(Op op) {
    const int call = ++calls_[op];
    if (beforeCall) beforeCall(op, call);
    const auto it = faults_.find(op);
    if (it == faults_.end()) return 0;
    // With nth 3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless the fault is
    // sticky.
    const bool fails = call == it->second.nth || (it->second.sticky && call > it->second.nth);
    return fails ? it->second.reason : 0;
}

std::unique_ptr<Flusher> FaultyFileServices::MakeFlusher() {
    return std::make_unique<FaultyFlusher>(real_.MakeFlusher(), *this);
}

// The wrapper takes ownership of the real folder. A failed open has none and keeps its status and
// reason.
OpenedFolder FaultyFileServices::Wrap(OpenedFolder opened) {
    if (opened.folder) opened.folder = std::make_unique<FaultyFolder>(std::move(opened.folder), *this);
    return opened;
}

OpenedFolder FaultyFileServices::OpenFolder(const std::string& path) {
    if (const int reason = ShouldFail(Op::kOpenFolder)) return {FolderStatus::kFailed, reason, nullptr};
    return Wrap(real_.OpenFolder(path));
}

}  // namespace velmora::testing
