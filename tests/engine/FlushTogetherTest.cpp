#include "engine/FlushTogether.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Files whose flushes wait until enough of them are at work at once, or half a second, and
// note how many were at most; each answers as it is told.
struct Overlap {
    std::mutex mutex;
    std::condition_variable changed;
    int atWork = 0;
    int most = 0;
    int awaited = 0;
};

class WaitingFile final : public WritableFile {
public:
    explicit WaitingFile(Overlap& overlap) : overlap_(overlap) {}
    CallOutcome Write(std::span<const std::uint8_t>) override { return kSucceeded; }
    CallOutcome Settle(const FileFacts&) override { return kSucceeded; }
    CallOutcome Flush() override {
        std::unique_lock lock(overlap_.mutex);
        ++flushes;
        thread = std::this_thread::get_id();
        overlap_.most = std::max(overlap_.most, ++overlap_.atWork);
        overlap_.changed.notify_all();
        overlap_.changed.wait_for(lock, 500ms, [this] { return overlap_.most >= overlap_.awaited; });
        --overlap_.atWork;
        return answer;
    }
    FileId Id() const override { return {}; }
    CallOutcome Close() override { return kSucceeded; }

    CallOutcome answer = kSucceeded;
    int flushes = 0;
    std::thread::id thread;

private:
    Overlap& overlap_;
};

// A lock that, let go, waits as a WaitingFile's flush does and notes the thread.
class WaitingLock final : public FileLock {
public:
    WaitingLock(Overlap& overlap, std::thread::id& thread) : overlap_(overlap), thread_(thread) {}
    ~WaitingLock() override {
        std::unique_lock lock(overlap_.mutex);
        thread_ = std::this_thread::get_id();
        overlap_.most = std::max(overlap_.most, ++overlap_.atWork);
        overlap_.changed.notify_all();
        overlap_.changed.wait_for(lock, 500ms, [this] { return overlap_.most >= overlap_.awaited; });
        --overlap_.atWork;
    }
    WaitingLock(const WaitingLock&) = delete;
    WaitingLock& operator=(const WaitingLock&) = delete;

private:
    Overlap& overlap_;
    std::thread::id& thread_;
};

struct Batch {
    explicit Batch(Overlap& overlap, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) files.emplace_back(overlap);
        for (WaitingFile& file : files) pointers.push_back(&file);
    }
    std::vector<WaitingFile> files;
    std::vector<WritableFile*> pointers;
};

// Sixteen threads at most, started for the first batch and kept for the next; every file
// flushed once, sixteen at a time, and each outcome in its file's place.
TEST(FlushTogether, FlushesEachBatchOnTheSameSixteenThreads) {
    int started = 0;
    FlushTogether flush([&](std::function<void()> serve) {
        ++started;
        return std::thread(std::move(serve));
    });
    Overlap overlap;
    overlap.awaited = 16;
    for (int round = 0; round < 3; ++round) {
        Batch batch(overlap, 40);
        batch.files[7].answer = FailedWith(5);
        const std::vector<CallOutcome> outcomes = flush.FlushAll(batch.pointers);
        ASSERT_EQ(outcomes.size(), 40u);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            EXPECT_EQ(outcomes[i].failed, i == 7) << i;
            EXPECT_EQ(outcomes[i].reason, i == 7 ? 5 : 0) << i;
            EXPECT_EQ(batch.files[i].flushes, 1) << i;
        }
    }
    EXPECT_EQ(started, 16);
    EXPECT_GE(overlap.most, 16);
}

// Where no thread can be started, the caller flushes the whole batch itself.
TEST(FlushTogether, WithoutThreadsTheCallerFlushesEveryFile) {
    FlushTogether flush([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    Overlap overlap;
    Batch batch(overlap, 5);
    batch.files[4].answer = FailedWith(28);
    const std::vector<CallOutcome> outcomes = flush.FlushAll(batch.pointers);
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[4].reason, 28);
    for (const WaitingFile& file : batch.files) {
        EXPECT_EQ(file.flushes, 1);
        EXPECT_EQ(file.thread, std::this_thread::get_id());
    }
}

// Locks are let go of on the threads where the platform says any thread may, else each
// by the caller, who took it.
TEST(FlushTogether, LetsGoOfLocksOnItsThreadsOnlyWhereAnyThreadMay) {
    for (const bool onThreads : {false, true}) {
        SCOPED_TRACE(onThreads ? "on its threads" : "by the caller");
        FlushTogether flush({}, onThreads);
        Overlap overlap;
        overlap.awaited = onThreads ? 16 : 1;
        std::vector<std::thread::id> threads(40);
        std::vector<TakenLock> locks(threads.size());
        for (std::size_t i = 0; i < locks.size(); ++i)
            locks[i].lock = std::make_unique<WaitingLock>(overlap, threads[i]);
        flush.ReleaseAll(locks);
        for (std::size_t i = 0; i < locks.size(); ++i) {
            EXPECT_FALSE(locks[i].lock) << i;
            if (!onThreads) {
                EXPECT_EQ(threads[i], std::this_thread::get_id()) << i;
            }
        }
        if (onThreads) {
            EXPECT_GE(overlap.most, 16);
        } else {
            EXPECT_EQ(overlap.most, 1);
        }
    }
}

}  // namespace
}  // namespace velmora
