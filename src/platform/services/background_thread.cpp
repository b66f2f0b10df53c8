/*
 * Runs a function on a thread and signals its end through a jointly owned flag, which allows a
 * wait with a time limit.
 */
#include "platform/services/background_thread.h"

namespace vt {

BackgroundThread::BackgroundThread(std::function<void()> body) : done_(std::make_shared<Done>()) {
    thread_ = std::thread([done = done_, body = std::move(body)] {
        body();
        std::lock_guard lock(done->mutex);
        done->done = true;
        done->changed.notify_all();
    });
}

BackgroundThread::~BackgroundThread() {
    if (thread_.joinable()) thread_.detach();
}

bool BackgroundThread::Join(std::chrono::milliseconds bound) {
    if (!thread_.joinable()) return true;
    {
        std::unique_lock lock(done_->mutex);
        // Testing the flag makes this return at once if the body ended earlier.
        if (!done_->changed.wait_for(lock, bound, [&] { return done_->done; })) return false;
    }
    thread_.join();
    return true;
}

}  // namespace vt
