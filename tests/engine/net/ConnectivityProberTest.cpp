#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/ConnectivityProber.h"

#include "engine/net/TestServers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// The prober on the real client, against a server that holds its answer for 20 s.
class ConnectivityProberTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    std::unique_ptr<ConnectivityProber> Prober(const std::string& address) {
        ConnectivityProberSettings settings;
        settings.address = address;
        settings.timeoutSeconds = 10.0;  // far longer than the test waits
        return std::make_unique<ConnectivityProber>(*client, random, settings);
    }

    test::TestHttpServer server;
    CallbackQueue queue;
    RandomStream random{7};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(queue);
};

// Quitting drops the prober and the client with the check still held by the server: neither waits
// for the answer, and no callback runs afterwards.
TEST_F(ConnectivityProberTest, QuittingWithAHeldCheckDoesNotWait) {
    auto prober = Prober(server.Url("/slow"));
    prober->Advance(0.0);
    ASSERT_TRUE(prober->InFlight());
    std::this_thread::sleep_for(50ms);  // the request reaches the server
    queue.Deliver();
    prober->Advance(1.0);
    EXPECT_TRUE(prober->InFlight());
    EXPECT_FALSE(prober->IsReachable());
    const auto start = SteadyClock::now();
    client.reset();
    prober.reset();
    queue.Deliver();
    EXPECT_LT(SteadyClock::now() - start, 2s);
}

// The client may also go first, as the runtime's services are torn down: the prober's handle on the
// held check outlives it harmlessly.
TEST_F(ConnectivityProberTest, TheClientMayGoBeforeTheProber) {
    auto prober = Prober(server.Url("/slow"));
    prober->Advance(0.0);
    ASSERT_TRUE(prober->InFlight());
    const auto start = SteadyClock::now();
    client.reset();
    queue.Deliver();
    prober.reset();
    EXPECT_LT(SteadyClock::now() - start, 2s);
}

// The program quits as the window does: the whole runtime goes, its services in their own order,
// with the prober's check held by the server. Nothing waits for the answer, and the callback that
// would have carried it never runs.
TEST(ConnectivityProberRuntimeTest, ARuntimeWithAHungCheckQuitsAtOnce) {
    Log::SetConsoleEnabled(false);
    test::TestHttpServer server;
    SteadyClock::time_point start;
    {
        Runtime runtime;
        ConnectivityProberSettings settings;
        settings.address = server.Url("/slow");
        settings.timeoutSeconds = 10.0;
        auto prober = std::make_unique<ConnectivityProber>(runtime.services.Http(),
                                                           runtime.random.Stream("connectivity"), settings);
        ConnectivityProber* held = prober.get();
        runtime.services.Replace(std::move(prober));
        for (int frame = 0; frame < 3; ++frame) {
            runtime.BeginFrame(1.0f / 60.0f);
            runtime.services.Connectivity().Advance(runtime.time.RealTime());
            runtime.EndFrame();
            std::this_thread::sleep_for(20ms);  // the request reaches the server
        }
        ASSERT_TRUE(held->InFlight());
        EXPECT_FALSE(runtime.services.Connectivity().IsReachable());
        start = SteadyClock::now();
    }
    EXPECT_LT(SteadyClock::now() - start, 2s);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
