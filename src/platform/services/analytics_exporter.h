#pragma once
// Sends the analytics services' JSON lines on to the operator's collector: HTTP POSTs of JSON lines
// ("application/x-ndjson") from one background thread, so a frame only ever appends to a queue.
//
// Lines leave in the order they were added, each once as long as the collector acknowledges it (a
// status 2xx). A failed POST is retried with the same lines after a pause that doubles up to a limit.
// While the collector does not take them, lines wait in a bounded queue; once it is full the NEWEST
// are dropped (the oldest are kept, so the collector gets an unbroken run up to the gap), counted,
// and the drop logged once when it begins and once when it ends. Every line is in the local files
// whatever happens here.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/background_thread.h"
#include "platform/services/http_connection.h"

namespace vt {

struct AnalyticsExportOptions {
    size_t queueLimit = 20000;  // lines kept while the collector does not take them
    size_t batchLines = 500;    // the most lines one POST carries
    // How long lines wait to share a POST with later ones, unless they are sent now.
    std::chrono::milliseconds batchDelay{1000};
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds maxRetry{60000};
    HttpTimeouts timeouts;
    // How long shutdown gives the last POST before it is interrupted.
    std::chrono::milliseconds stopWait{1000};
};

struct AnalyticsExportStats {
    uint64_t delivered = 0;    // lines the collector acknowledged
    uint64_t dropped = 0;      // lines refused because the queue was full
    uint64_t failedPosts = 0;  // POSTs that were not acknowledged
    size_t queued = 0;         // lines waiting, including those of a POST in flight
};

class AnalyticsExporter {
public:
    explicit AnalyticsExporter(std::string collectorUrl, AnalyticsExportOptions options = {});
    // Sends what is queued once more (unless the collector is already failing); a POST still running
    // after the options' stopWait is interrupted. Logs how many events never reached the collector.
    ~AnalyticsExporter();
    AnalyticsExporter(const AnalyticsExporter&) = delete;
    AnalyticsExporter& operator=(const AnalyticsExporter&) = delete;

    // Main thread. Queues each line (one JSON object, no newline); `sendNow` skips the batch delay.
    // Also logs what changed since the last call: an outage begun or over, a drop begun or over.
    void Add(const std::vector<std::string>& lines, bool sendNow);

    AnalyticsExportStats Stats() const;

private:
    struct Shared;
    std::string url_;
    std::shared_ptr<Shared> shared_;
    bool toldOutage_ = false;
    bool dropping_ = false;
    uint64_t droppedInEpisode_ = 0;
    BackgroundThread thread_;  // last: it starts once everything it shares exists
};

}  // namespace vt
