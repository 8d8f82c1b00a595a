#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/FileServices.h"

namespace velmora {

// Flushes a batch's files from several threads at once, so that the file system can make
// them durable in a few shared journal commits rather than one commit per file. The
// threads are started as a batch first needs them and kept for the run's later batches.
class FlushTogether final : public Flusher {
public:
    // How a thread is started; a platform may keep from its threads what they must not take.
    using StartThread = std::function<std::thread(std::function<void()>)>;
    // With releaseOnThreads the threads let go of locks too, where a lock may be let go by
    // any thread; otherwise the caller does.
    explicit FlushTogether(StartThread start = {}, bool releaseOnThreads = false);
    ~FlushTogether() override;
    FlushTogether(const FlushTogether&) = delete;
    FlushTogether& operator=(const FlushTogether&) = delete;

    std::vector<CallOutcome> FlushAll(std::span<WritableFile* const> files) override;
    void ReleaseAll(std::span<TakenLock> locks) override;

private:
    // Does each of count jobs on the threads and this one; returns once all are done.
    void Together(std::size_t count, const std::function<void(std::size_t)>& job);
    void StartThreads(std::size_t wanted);
    void Serve();
    void DoNext(std::unique_lock<std::mutex>& lock);

    StartThread start_;
    bool releaseOnThreads_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;       // of the jobs at work
    std::size_t next_ = 0;        // the first job no thread has taken
    std::size_t unfinished_ = 0;  // jobs not yet done
    bool cannotStart_ = false;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velmora
