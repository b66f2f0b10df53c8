#pragma once
// One HTTP connection to the host of an address "http://host[:port][/path]", for a background thread:
// its requests block up to their time-outs, and another thread may interrupt the one in flight. The
// HTTP library stays behind this class.

#include <chrono>
#include <memory>
#include <string>

namespace vt {

struct HttpTimeouts {
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds read{5000};
};

class HttpConnection {
public:
    HttpConnection(const std::string& url, HttpTimeouts timeouts);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // True when the server answered with a status below 400. Otherwise `error` says what went wrong
    // (refused, timed out, the status it sent).
    bool Get(std::string& error);
    // True only when the server took the body: a status from 200 to 299.
    bool Post(const std::string& body, const std::string& contentType, std::string& error);

    // From any thread: the request in flight fails at once (a connect under way runs to its time-out).
    void Interrupt();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt
