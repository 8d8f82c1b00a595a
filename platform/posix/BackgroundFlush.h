#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/posix/SystemCalls.h"

namespace velmora::posix {

// Flushes a file with fdatasync from a second thread while the file is still being
// written, so that the disk empties its own cache as the text goes on, not all at the end.
class BackgroundFlush {
public:
    // Throws std::system_error when no thread can be started.
    BackgroundFlush(SystemCalls& calls, int fd);
    ~BackgroundFlush();
    BackgroundFlush(const BackgroundFlush&) = delete;
    BackgroundFlush& operator=(const BackgroundFlush&) = delete;

    // Asks for a flush of what is written so far; requests made during a flush share the next.
    void Request();
    // Waits until every request is served; the reason of the first flush that failed, else 0.
    // A flush reports a lost write once only, so its failure must outlive the thread.
    int Finish();

private:
    void Run();

    SystemCalls& calls_;
    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool finishing_ = false;
    int failure_ = 0;
    std::thread thread_;  // started once the rest is made
};

}  // namespace velmora::posix
