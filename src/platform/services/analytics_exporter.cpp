/*
 * Moves lines from the main thread to a background thread that posts them in batches. Add appends
 * to the queue in Shared and wakes the thread; Run waits until a batch is due, posts it and
 * removes its lines only after success. The mutex in Shared guards the queue, the statistics and
 * the flags, while the outage and drop bookkeeping in the exporter itself is used by Add alone.
 * The destructor asks the thread to stop, waits for a bounded time and logs what was not
 * delivered.
 */
#include "platform/services/analytics_exporter.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/core/log.h"

namespace vt {

using Clock = std::chrono::steady_clock;

// Owned jointly by the exporter and the thread's lambda, so it outlives the exporter if the thread
// is still running.
struct AnalyticsExporter::Shared {
    Shared(const std::string& url, const AnalyticsExportOptions& o)
        : options(o), connection(url, o.timeouts) {}

    // Call with the mutex held. An empty queue is never due, even with sendNow set. With the
    // default options, 3 lines wait 1000 ms after the first was queued, while 500 lines are due at
    // once.
    bool Due(Clock::time_point now) const {
        return !queue.empty() &&
               (sendNow || queue.size() >= options.batchLines || now >= firstQueued + options.batchDelay);
    }

    // Runs on the background thread until stopped with nothing left to send, or stopped after a
    // failure (a collector that failed gets no further attempt on the way out).
    void Run() {
        std::unique_lock lock(mutex);
        std::chrono::milliseconds retry = options.firstRetry;
        for (;;) {
            // The condition is checked again after each wake-up, since a notification may come
            // before a batch is due. Stopping skips the delay.
            while (!stopping && !Due(Clock::now())) {
                if (queue.empty()) {
                    wake.wait(lock);
                } else {
                    wake.wait_until(lock, firstQueued + options.batchDelay);
                }
            }
            // Reached with an empty queue only when stopping, because Due is false for an empty
            // queue.
            if (queue.empty()) return;
            const size_t count = std::min(options.batchLines, queue.size());
            std::string body;
            for (size_t i = 0; i < count; ++i) {
                body += queue[i];
                body += '\n';
            }
            // Cleared before the mutex is released, so a request Add makes during the POST still
            // counts for the next batch.
            sendNow = false;
            // The POST runs without the mutex, so Add does not wait for the network.
            lock.unlock();
            std::string error;
            const bool ok = connection.Post(body, "application/x-ndjson", error);
            lock.lock();
            if (ok) {
                // Only this thread removes lines, so the front is still the batch just sent.
                queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
                stats.delivered += count;
                failing = false;
                retry = options.firstRetry;
                continue;
            }
            ++stats.failedPosts;
            failing = true;
            lastError = error;
            // New lines do not shorten this pause; only stopping does, and then the unsent lines
            // stay in the queue and are counted by the destructor.
            if (wake.wait_for(lock, retry, [&] { return stopping; })) return;
            // With the default options the pauses are 1, 2, 4, 8, 16, 32 and then 60 seconds,
            // until a success resets them.
            retry = std::min(retry * 2, options.maxRetry);
        }
    }

    const AnalyticsExportOptions options;
    HttpConnection connection;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;  // the front lines are in flight while a POST runs
    // Set when Add finds the queue empty and not moved when a batch leaves, so lines left behind
    // may go earlier than their own delay, not later.
    Clock::time_point firstQueued;
    AnalyticsExportStats stats;
    bool sendNow = false;
    bool stopping = false;
    bool failing = false;  // the last POST was not acknowledged
    std::string lastError;
};

AnalyticsExporter::AnalyticsExporter(std::string collectorUrl, AnalyticsExportOptions options)
    : url_(std::move(collectorUrl)),
      shared_(std::make_shared<Shared>(url_, options)),
      thread_([shared = shared_] { shared->Run(); }) {}

AnalyticsExporter::~AnalyticsExporter() {
    {
        std::lock_guard lock(shared_->mutex);
        // Set under the mutex so that the thread cannot miss it between checking the flag and
        // starting to wait.
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    if (!thread_.Join(shared_->options.stopWait)) {
        // The second wait gives the interrupted POST time to return, so the two waits take at most
        // twice stopWait.
        shared_->connection.Interrupt();
        if (!thread_.Join(shared_->options.stopWait)) {
            Log::Warning("analytics export: the last POST to " + url_ +
                         " did not end at shutdown; it is left to end on its own");
        }
    }
    const AnalyticsExportStats stats = Stats();
    if (stats.dropped + stats.queued > 0) {
        Log::Warning("analytics export: " + std::to_string(stats.dropped + stats.queued) +
                     " events of this run did not reach the collector at " + url_ +
                     " (the data folder's analytics files keep them)");
    }
}

void AnalyticsExporter::Add(const std::vector<std::string>& lines, bool sendNow) {
    size_t refused = 0;
    bool failing = false;
    std::string lastError;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->queue.empty()) shared_->firstQueued = Clock::now();
        // The inner minimum keeps the unsigned subtraction from wrapping. With a limit of 20000
        // and 19990 lines queued, 25 new lines find room for 10, and the last 15 are refused.
        const size_t room =
            shared_->options.queueLimit - std::min(shared_->options.queueLimit, shared_->queue.size());
        const size_t taken = std::min(room, lines.size());
        shared_->queue.insert(shared_->queue.end(), lines.begin(),
                              lines.begin() + static_cast<std::ptrdiff_t>(taken));
        refused = lines.size() - taken;
        shared_->stats.dropped += refused;
        shared_->sendNow = shared_->sendNow || sendNow;
        failing = shared_->failing;
        if (failing && !toldOutage_) lastError = shared_->lastError;
    }
    if (!lines.empty() || sendNow) shared_->wake.notify_one();

    // Logs only when the state differs from the one last told, using copies taken under the mutex
    // so that logging does not hold up the thread.
    if (failing != toldOutage_) {
        toldOutage_ = failing;
        if (failing) {
            Log::Warning("analytics export: the collector at " + url_ + " does not take events (" +
                         lastError + "); up to " + std::to_string(shared_->options.queueLimit) +
                         " wait and are sent again with growing pauses");
        } else {
            Log::Info("analytics export: the collector at " + url_ + " takes events again");
        }
    }
    if (refused > 0) {
        if (!dropping_) {
            Log::Warning("analytics export: " + std::to_string(shared_->options.queueLimit) +
                         " events already wait for the collector at " + url_ +
                         "; newer ones are not exported until it takes them (the data folder's analytics "
                         "files keep them all)");
        }
        // The episode lasts until a call with at least one line is accepted in full; an empty call
        // does not end it.
        dropping_ = true;
        droppedInEpisode_ += refused;
    } else if (dropping_ && !lines.empty()) {
        Log::Warning("analytics export: " + std::to_string(droppedInEpisode_) +
                     " events were not exported while the collector at " + url_ +
                     " was behind (the data folder's analytics files keep them)");
        dropping_ = false;
        droppedInEpisode_ = 0;
    }
}

AnalyticsExportStats AnalyticsExporter::Stats() const {
    std::lock_guard lock(shared_->mutex);
    AnalyticsExportStats stats = shared_->stats;
    stats.queued = shared_->queue.size();
    return stats;
}

}  // namespace vt
