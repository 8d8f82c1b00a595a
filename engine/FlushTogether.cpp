#include "engine/FlushTogether.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace velmora {
namespace {

// Enough concurrent flushes for the journal to gather a batch into one or two commits.
constexpr std::size_t kThreads = 16;

}  // namespace

FlushTogether::FlushTogether(StartThread start) : start_(std::move(start)) {
    if (!start_) start_ = [](std::function<void()> serve) { return std::thread(std::move(serve)); };
}

FlushTogether::~FlushTogether() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

// This thread flushes too, rather than wait idle: all of the batch where no thread could
// be started.
std::vector<CallOutcome> FlushTogether::FlushAll(std::span<WritableFile* const> files) {
    std::unique_lock lock(mutex_);
    files_ = files;
    outcomes_.assign(files.size(), kSucceeded);
    next_ = 0;
    unfinished_ = files.size();
    StartThreads(std::min(kThreads, files.size()));
    work_.notify_all();
    while (next_ < files_.size()) FlushNext(lock);
    done_.wait(lock, [this] { return unfinished_ == 0; });
    files_ = {};
    return std::move(outcomes_);
}

void FlushTogether::StartThreads(std::size_t wanted) {
    while (threads_.size() < wanted && !cannotStart_) {
        try {
            threads_.push_back(start_([this] { Serve(); }));
        } catch (const std::system_error&) {
            cannotStart_ = true;  // those there are will do
        }
    }
}

void FlushTogether::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return ending_ || next_ < files_.size(); });
        if (next_ >= files_.size()) return;
        FlushNext(lock);
    }
}

// Each file is taken by one thread, which alone writes its outcome.
void FlushTogether::FlushNext(std::unique_lock<std::mutex>& lock) {
    const std::size_t index = next_++;
    WritableFile* const file = files_[index];
    lock.unlock();
    const CallOutcome outcome = file->Flush();
    lock.lock();
    outcomes_[index] = outcome;
    if (--unfinished_ == 0) done_.notify_all();
}

}  // namespace velmora
