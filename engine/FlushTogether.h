#pragma once

#include <cstddef>
#include <span>
#include <thread>
#include <vector>

#include "engine/FileServices.h"

namespace velmora {

// Flushes files from several threads at once, so that the file system can make them
// durable in a few shared journal commits rather than one commit per file.
class FlushTogether {
public:
    explicit FlushTogether(std::span<WritableFile* const> files);
    ~FlushTogether();
    FlushTogether(const FlushTogether&) = delete;
    FlushTogether& operator=(const FlushTogether&) = delete;

    // Starts the threads; those that cannot be started leave their share to Wait.
    void Start();
    // Flushes what no thread took, waits for the threads and gives each file's outcome.
    std::vector<CallOutcome> Wait();

private:
    void FlushShare(std::size_t first);

    std::span<WritableFile* const> files_;
    std::vector<CallOutcome> outcomes_;
    std::size_t shares_ = 0;  // file i is in share i % shares_, flushed by one thread
    std::vector<std::thread> threads_;
};

}  // namespace velmora
