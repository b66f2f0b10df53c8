#pragma once
// An HTTP server on 127.0.0.1 with a thread of its own, for tests of the HTTP client and the exporter,
// and FreePort() for an address where nothing listens.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vt::testing {

// A port on the loopback address with nothing listening on it (a connect there is refused).
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

class LoopbackServer {
public:
    using Routes = std::function<void(httplib::Server&, LoopbackServer&)>;

    // `routes` sets up the handlers before the server starts; port 0 takes any free port.
    explicit LoopbackServer(const Routes& routes, int port = 0) {
        routes(server_, *this);
        // One request per connection: the server's stop would otherwise wait out an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            ended_ = true;
        });
    }

    // Lets held handlers go, then stops the server.
    ~LoopbackServer() {
        Change([&] { closing_ = true; });
        // A stop before the accept loop runs would be lost (a server that could not bind never runs).
        while (!server_.is_running() && !ended_) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }

    int Port() const { return port_; }  // -1 when the port could not be bound
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // For handlers: changes what tests wait on, under the server's lock.
    void Change(const std::function<void()>& change) {
        {
            std::lock_guard lock(mutex_);
            change();
        }
        changed_.notify_all();
    }
    // For tests: waits, up to `bound`, until `condition` (read under the server's lock) holds.
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::seconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, condition);
    }
    // For handlers that must not answer: blocks until the server closes.
    void HoldUntilClosed() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closing_; });
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closing_ = false;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

}  // namespace vt::testing
