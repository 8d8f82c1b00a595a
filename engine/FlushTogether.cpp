#include "engine/FlushTogether.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace velmora {
namespace {

// Enough concurrent flushes for the journal to gather a batch into one or two commits.
constexpr std::size_t kThreads = 16;

}  // namespace

FlushTogether::FlushTogether(StartThread start, bool releaseOnThreads)
    : start_(std::move(start)), releaseOnThreads_(releaseOnThreads) {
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

// Each file is taken by one thread, which alone writes its outcome.
std::vector<CallOutcome> FlushTogether::FlushAll(std::span<WritableFile* const> files) {
    std::vector<CallOutcome> outcomes(files.size());
    Together(files.size(), [&](std::size_t i) { outcomes[i] = files[i]->Flush(); });
    return outcomes;
}

void FlushTogether::ReleaseAll(std::span<TakenLock> locks) {
    if (!releaseOnThreads_) {
        for (TakenLock& taken : locks) taken.lock.reset();
        return;
    }
    Together(locks.size(), [&](std::size_t i) { locks[i].lock.reset(); });
}

// This thread does jobs too, rather than wait idle: all of them where no thread could be
// started.
void FlushTogether::Together(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    StartThreads(std::min(kThreads, count));
    work_.notify_all();
    while (next_ < count_) DoNext(lock);
    done_.wait(lock, [this] { return unfinished_ == 0; });
    job_ = nullptr;
    count_ = 0;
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
        work_.wait(lock, [this] { return ending_ || next_ < count_; });
        if (next_ >= count_) return;
        DoNext(lock);
    }
}

void FlushTogether::DoNext(std::unique_lock<std::mutex>& lock) {
    const std::size_t index = next_++;
    const std::function<void(std::size_t)>& job = *job_;
    lock.unlock();
    job(index);
    lock.lock();
    if (--unfinished_ == 0) done_.notify_all();
}

}  // namespace velmora
