#pragma once
// The world's HTTP client (requests on a background thread, completions delivered in the world's frame)
// unless a test installs another (world.AddSystem before first use).

#include <memory>

#include "platform/core/world.h"
#include "platform/services/http_client.h"

namespace vt {

class Http final : public WorldSystem {
public:
    explicit Http(World& world);
    explicit Http(std::unique_ptr<HttpClient> client) : client_(std::move(client)) {}
    HttpClient& Client() { return *client_; }
    void Update(float) override { client_->Update(); }

private:
    std::unique_ptr<HttpClient> client_;
};

}  // namespace vt
