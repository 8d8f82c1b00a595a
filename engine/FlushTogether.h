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
    explicit FlushTogether(StartThread start = {});
    ~FlushTogether() override;
    FlushTogether(const FlushTogether&) = delete;
    FlushTogether& operator=(const FlushTogether&) = delete;

    std::vector<CallOutcome> FlushAll(std::span<WritableFile* const> files) override;

private:
    void StartThreads(std::size_t wanted);
    void Serve();
    void FlushNext(std::unique_lock<std::mutex>& lock);

    StartThread start_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::span<WritableFile* const> files_;  // the batch at work
    std::vector<CallOutcome> outcomes_;
    std::size_t next_ = 0;        // the first file no thread has taken
    std::size_t unfinished_ = 0;  // files not yet flushed
    bool cannotStart_ = false;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velmora
