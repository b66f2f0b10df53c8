#pragma once
// One HTTP GET at a time per call, off the main thread. The completion runs later on the main thread
// (inside a world frame) and says only whether the request failed: a refused connection, an error
// status or a time-out all count as failed. A request never blocks a frame.

#include <functional>
#include <string>

namespace vt {

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void Get(const std::string& url, std::function<void(bool failed)> done) = 0;
    // Runs the completions that arrived since the last call; the world's Http system calls it once
    // per frame on the main thread.
    virtual void Update() {}
};

}  // namespace vt
