#include "engine/FlushTogether.h"

#include <algorithm>
#include <system_error>

namespace velmora {
namespace {

// Enough concurrent flushes for the journal to gather a batch into one or two commits.
constexpr std::size_t kThreads = 16;

}  // namespace

FlushTogether::FlushTogether(std::span<WritableFile* const> files) : files_(files), outcomes_(files.size()) {}

FlushTogether::~FlushTogether() { (void)Wait(); }

// Thread t flushes files t, t + n, t + 2n...: each file has one thread, and each outcome
// one writer.
void FlushTogether::FlushShare(std::size_t first) {
    for (std::size_t i = first; i < files_.size(); i += shares_) outcomes_[i] = files_[i]->Flush();
}

void FlushTogether::Start() {
    shares_ = std::min(kThreads, files_.size());
    threads_.reserve(shares_);
    try {
        for (std::size_t t = 0; t < shares_; ++t) threads_.emplace_back([this, t] { FlushShare(t); });
    } catch (const std::system_error&) {
        // Wait flushes the shares of the threads not started.
    }
}

std::vector<CallOutcome> FlushTogether::Wait() {
    if (shares_ == 0) shares_ = 1;  // never started: all in this thread
    for (std::size_t t = threads_.size(); t < shares_; ++t) FlushShare(t);
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    files_ = {};
    return outcomes_;
}

}  // namespace velmora
