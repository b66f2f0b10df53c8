#pragma once
// An HTTP client a test answers by hand: it keeps every request, and the test completes the oldest one
// still waiting as succeeded or failed.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/http_client.h"

namespace vt {

class RecordingHttpClient final : public HttpClient {
public:
    void Get(const std::string& url, std::function<void(bool failed)> done) override {
        urls_.push_back(url);
        waiting_.push_back(std::move(done));
    }

    // Completes the oldest waiting request; false when none waits.
    bool Answer(bool ok) {
        if (waiting_.empty()) return false;
        auto done = std::move(waiting_.front());
        waiting_.pop_front();
        done(!ok);
        return true;
    }

    const std::vector<std::string>& Urls() const { return urls_; }
    size_t Waiting() const { return waiting_.size(); }

private:
    std::vector<std::string> urls_;
    std::deque<std::function<void(bool)>> waiting_;
};

}  // namespace vt
