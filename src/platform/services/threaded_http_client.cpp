/*
 * Splits each GET between two threads. Get keeps the callback on the calling thread and queues
 * only an id and the address, the background thread files the result under that id, and Update
 * finds the callback by the id and runs it. The mutex guards the queue, the results, the request
 * in flight and the stop flag. Client and thread both own the shared state, so it survives a
 * thread that outlasts the client.
 */
#include "platform/services/threaded_http_client.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/core/log.h"

namespace vt {

struct ThreadedHttpClient::Shared {
    struct Request {
        uint64_t id;
        std::string url;
    };
    struct Finished {
        uint64_t id;
        bool failed;
        std::string url;
        std::string error;
    };

    explicit Shared(HttpTimeouts t) : timeouts(t) {}

    // Runs on the background thread until the owner stops it.
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !requests.empty(); });
            // Tested before the queue, so stopping drops requests that have not started.
            if (stopping) return;
            Request request = std::move(requests.front());
            requests.pop_front();
            current = std::make_shared<HttpConnection>(request.url, timeouts);
            const std::shared_ptr<HttpConnection> connection = current;
            // Released during the request, so Get and Update do not wait for the network and the
            // destructor can lock the mutex to interrupt it.
            lock.unlock();
            std::string error;
            const bool ok = connection->Get(error);
            lock.lock();
            current.reset();
            finished.push_back({request.id, !ok, std::move(request.url), std::move(error)});
        }
    }

    const HttpTimeouts timeouts;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> requests;
    std::vector<Finished> finished;
    std::shared_ptr<HttpConnection> current;  // the request in flight, for the owner to interrupt
    bool stopping = false;
};

ThreadedHttpClient::ThreadedHttpClient(HttpTimeouts timeouts, std::chrono::milliseconds stopWait)
    : shared_(std::make_shared<Shared>(timeouts)),
      stopWait_(stopWait),
      thread_([shared = shared_] { shared->Run(); }) {}

ThreadedHttpClient::~ThreadedHttpClient() {
    {
        // Setting the flag under the mutex keeps the thread from missing it between its check and
        // its wait.
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        if (shared_->current) shared_->current->Interrupt();
    }
    shared_->wake.notify_all();
    if (!thread_.Join(stopWait_)) {
        Log::Warning("http: a request did not end within " + std::to_string(stopWait_.count()) +
                     " ms of shutdown; it is left to end on its own");
    }
}

void ThreadedHttpClient::Get(const std::string& url, std::function<void(bool failed)> done) {
    const uint64_t id = ++nextId_;
    // Stored before the request is queued, since Update expects a callback entry for each finished
    // id.
    waiting_.emplace(id, std::move(done));
    {
        std::lock_guard lock(shared_->mutex);
        shared_->requests.push_back({id, url});
    }
    shared_->wake.notify_one();
}

void ThreadedHttpClient::Update() {
    std::vector<Shared::Finished> finished;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->finished.empty()) return;
        // Swapped out so that callbacks run unlocked; one that calls Get takes this same mutex.
        finished.swap(shared_->finished);
    }
    for (Shared::Finished& f : finished) {
        const auto waiting = waiting_.find(f.id);
        // Moved out and erased before the call, because a callback that calls Get may rehash the
        // map and invalidate the iterator.
        std::function<void(bool)> done = std::move(waiting->second);
        waiting_.erase(waiting);
        if (f.failed) Log::Debug("http: GET " + f.url + " failed: " + f.error);
        if (done) done(f.failed);
    }
}

}  // namespace vt
