#pragma once
// A worker thread its owner never waits on for long. The body may touch only what it shares with its
// owner by shared_ptr, so a body still running when the owner gives up (a request stuck in a connect
// that cannot be interrupted) can be left to end on its own without touching freed memory.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vt {

class BackgroundThread {
public:
    explicit BackgroundThread(std::function<void()> body);
    // Leaves a body that is still running to end on its own.
    ~BackgroundThread();
    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    // Waits up to `bound` for the body to return: true when it did (the thread is then joined); false
    // when it is still running (the owner may interrupt it and wait again).
    bool Join(std::chrono::milliseconds bound);

private:
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    std::shared_ptr<Done> done_;
    std::thread thread_;
};

}  // namespace vt
