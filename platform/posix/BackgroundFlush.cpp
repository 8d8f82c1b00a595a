#include "platform/posix/BackgroundFlush.h"

#include "platform/posix/LiveNames.h"

namespace velmora::posix {
namespace {

sigset_t EverySignal() {
    sigset_t signals;
    sigfillset(&signals);
    return signals;
}

}  // namespace

// The thread takes no signal, so that a stopping signal's handler runs in the thread that
// keeps the live names, never beside it.
BackgroundFlush::BackgroundFlush(SystemCalls& calls, int fd) : calls_(calls), fd_(fd) {
    const HeldSignals held(EverySignal());
    thread_ = std::thread([this] { Run(); });
}

BackgroundFlush::~BackgroundFlush() { (void)Finish(); }

void BackgroundFlush::Request() {
    {
        const std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

int BackgroundFlush::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return failure_;
}

void BackgroundFlush::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || finishing_; });
        if (!requested_) return;
        requested_ = false;
        lock.unlock();
        const int error = RetryInterrupted([&] { return calls_.FDataSync(fd_); }) == 0 ? 0 : errno;
        lock.lock();
        if (failure_ == 0) failure_ = error;
    }
}

}  // namespace velmora::posix
