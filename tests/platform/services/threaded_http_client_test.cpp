/*
 * Runs the HTTP client against a real server on the loopback address and checks what its
 * completion reports, where true means failure. A request starts on the test's thread and its
 * completion is delivered there, during a world frame or, without a world, during Update(). The
 * tests therefore keep calling one of these until a result arrives or ten seconds pass. The last
 * test instead destroys the client while the server still holds its request.
 */
#include "platform/services/threaded_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/world.h"
#include "platform/services/http.h"
#include "platform/services/loopback_server.h"
#include "support/test_world.h"

namespace vt {
namespace {

using namespace std::chrono_literals;
using testing::FreePort;
using testing::LoopbackServer;

// Short time-outs: a server that does not answer fails the request within a fraction of a second.
constexpr HttpTimeouts kShort{std::chrono::milliseconds(500), std::chrono::milliseconds(150)};

// The /missing path used below has no handler here, so httplib answers it with 404. A request to
// /hang gets no answer while the server lives, so it ends through the client's 150 ms limit.
void Routes(httplib::Server& server, LoopbackServer& loop) {
    server.Get("/ok",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/hang", [&loop](const httplib::Request&, httplib::Response&) { loop.HoldUntilClosed(); });
}

struct Case {
    const char* name;
    const char* path;  // on the test's server; null: a port where nothing listens
    bool failed;
    // GoogleTest finds this function through the argument's type and prints the name instead of
    // the raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class ThreadedHttpClientTest : public ::testing::TestWithParam<Case> {
protected:
    std::string Url(const Case& c) const {
        return c.path ? server_.Url(c.path) : "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
    }

    // Declared before world_ and so destroyed after it: the client is gone before the server
    // closes and lets a held handler go.
    LoopbackServer server_{Routes};
    ::test::TestWorld world_;
};

TEST_P(ThreadedHttpClientTest, ReportsTheOutcomeInsideAWorldFrame) {
    Http& http = world_->AddSystem(std::make_unique<Http>(std::make_unique<ThreadedHttpClient>(kShort)));
    const std::thread::id mainThread = std::this_thread::get_id();
    // True only around Frames(1), so a completion that ran inside Get() or between two frames
    // would fail the test.
    bool framing = false;
    std::optional<bool> failed;
    http.Client().Get(Url(GetParam()), [&](bool f) {
        EXPECT_TRUE(framing) << "a completion ran outside a world frame";
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_FALSE(failed.has_value()) << "completed twice";
        failed = f;
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!failed && std::chrono::steady_clock::now() < deadline) {
        framing = true;
        world_.Frames(1);
        framing = false;
    }
    ASSERT_TRUE(failed.has_value()) << "no completion";
    EXPECT_EQ(*failed, GetParam().failed);
}

// A status of 500 or 404 counts as a failure although the server did answer.
INSTANTIATE_TEST_SUITE_P(Outcomes, ThreadedHttpClientTest,
                         ::testing::Values(Case{"Answers", "/ok", false}, Case{"ErrorStatus", "/error", true},
                                           Case{"NotFound", "/missing", true}, Case{"Hangs", "/hang", true},
                                           Case{"Refused", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadedHttpClient, AnAddressItCannotUseFails) {
    ThreadedHttpClient client(kShort);
    std::optional<bool> failed;
    client.Get("ftp://127.0.0.1/", [&](bool f) { failed = f; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!failed && std::chrono::steady_clock::now() < deadline) client.Update();
    // Comparing with an optional also fails when no completion came at all.
    EXPECT_EQ(failed, std::optional<bool>(true));
}

// Shutdown interrupts a request the server holds: it does not wait out a long read time-out, and the
// completion never runs.
TEST(ThreadedHttpClient, ShutdownDoesNotWaitForAHangingServer) {
    // The handler changes this on a server thread, so it is written through Change() and read
    // through WaitUntil(), which take the same lock.
    int held = 0;
    LoopbackServer server([&](httplib::Server& s, LoopbackServer& loop) {
        s.Get("/hang", [&](const httplib::Request&, httplib::Response&) {
            loop.Change([&] { ++held; });
            loop.HoldUntilClosed();
        });
    });
    ::test::LogCapture log;
    bool completed = false;
    {
        ThreadedHttpClient client({std::chrono::milliseconds(500), std::chrono::seconds(600)},
                                  std::chrono::seconds(5));
        client.Get(server.Url("/hang"), [&](bool) { completed = true; });
        // The client may be destroyed only once the handler has the request; earlier, there might
        // be nothing to interrupt.
        ASSERT_TRUE(server.WaitUntil([&] { return held == 1; }));
    }
    EXPECT_EQ(log.Count("left to end on its own"), 0u);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace vt
