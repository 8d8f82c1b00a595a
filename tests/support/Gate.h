#pragma once

#include <atomic>
#include <chrono>
#include <future>

namespace velmora::testing {

// Holds a command's thread where it is asked to, until released; a failed test releases it too.
struct Gate {
    std::atomic<bool> held{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    void Hold() {
        held = true;
        released.wait();
    }
    void Release() {
        if (released.wait_for(std::chrono::seconds(0)) != std::future_status::ready) release.set_value();
    }
    ~Gate() { Release(); }
};

}  // namespace velmora::testing
