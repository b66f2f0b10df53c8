#pragma once
// The HTTP client of desktop and headless runs: one background thread works through the GETs in the
// order they were asked for, each bounded by its connect and read time-outs. Completions wait until
// the world's frame delivers them (Update), so the game hears of them only on its main thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/services/background_thread.h"
#include "platform/services/http_client.h"
#include "platform/services/http_connection.h"

namespace vt {

class ThreadedHttpClient final : public HttpClient {
public:
    // `stopWait`: how long shutdown waits for the thread once its request is interrupted.
    explicit ThreadedHttpClient(HttpTimeouts timeouts = {},
                                std::chrono::milliseconds stopWait = std::chrono::milliseconds(500));
    // Interrupts the request in flight; completions not yet delivered never run.
    ~ThreadedHttpClient() override;

    void Get(const std::string& url, std::function<void(bool failed)> done) override;
    void Update() override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::unordered_map<uint64_t, std::function<void(bool failed)>> waiting_;  // main thread only
    uint64_t nextId_ = 0;
    std::chrono::milliseconds stopWait_;
    BackgroundThread thread_;  // last: it starts once everything it shares exists
};

}  // namespace vt
