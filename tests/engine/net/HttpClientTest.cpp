/*
 * Drives HttpClient against local servers and checks what reaches the caller. Send hands work to
 * the client, whose answer waits in the CallbackQueue until the test thread calls Deliver; Fetch
 * returns a future and bypasses the queue. The fixture owns the server, the queue and the client,
 * and SendAndWait joins sending and delivering into one blocking call. The later tests cover
 * lifetime: a handle or the client may go away before the answer does, and then no callback may
 * run.
 */
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/services/CallbackQueue.h"

#include "engine/net/TestServers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// The real client against real servers on 127.0.0.1; the test thread plays the main thread and
// delivers the queue as the runtime does once a frame.
class HttpClientTest : public ::testing::Test {
protected:
    // Delivers until the result came; false if it did not within a generous bound (a hang).
    bool DeliverUntil(const std::optional<HttpResponse>& result) {
        // The steady clock does not jump when the system time is set, so the bound holds.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            queue.Deliver();
            std::this_thread::sleep_for(2ms);
        }
        return result.has_value();
    }
    // The handle stays alive until the function returns, because dropping it would abort the
    // request. If no answer came, the made-up Failed response lets the caller's own checks fail
    // instead of reading an empty optional.
    HttpResponse SendAndWait(HttpRequest request) {
        std::optional<HttpResponse> result;
        auto handle = client->Send(std::move(request), [&](const HttpResponse& r) { result = r; });
        EXPECT_TRUE(DeliverUntil(result));
        return result.value_or(HttpResponse{HttpError::Failed, 0, {}, "no result"});
    }

    test::TestHttpServer server;
    CallbackQueue queue;
    // Declared last and so destroyed first: the client ends while the queue it posts to and the
    // server it talks to still exist.
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(queue);
};

TEST_F(HttpClientTest, AnAnswerReachesTheMainThreadInALaterDeliveryNeverInsideSend) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<HttpResponse> result;
    std::thread::id calledOn;
    auto handle = client->Send(HttpRequest::Get(server.Url("/ok")), [&](const HttpResponse& r) {
        result = r;
        calledOn = std::this_thread::get_id();
    });
    // Nothing has been delivered yet, so this holds however fast the server answered.
    EXPECT_FALSE(result);
    // Even once the worker has the answer, it waits for the delivery.
    for (int i = 0; i < 2000 && queue.Pending() == 0; ++i) {
        // Waits at most 2000 * 5 ms = 10 s for the answer to be queued, and leaves it there
        // without delivering.
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(result);
    ASSERT_TRUE(DeliverUntil(result));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(result->Ok());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello");
}

TEST_F(HttpClientTest, HeadersAndBodyOfAPostReachTheServer) {
    HttpRequest request = HttpRequest::Post(server.Url("/echo"), "{\"a\":1}", "application/json");
    request.headers.emplace_back("X-Test", "tt");
    HttpResponse response = SendAndWait(request);
    EXPECT_TRUE(response.Ok()) << response.errorText;
    EXPECT_EQ(response.body, "tt:{\"a\":1}");
}

struct FailureCase {
    const char* name;
    HttpError error;
    int status;
};

// Each bad answer gives one clear error result, logged, never a crash or a hang.
TEST_F(HttpClientTest, EveryBadAnswerEndsInAClearError) {
    test::GarbageServer garbage;
    HttpRequest slow = HttpRequest::Get(server.Url("/slow"));
    // Far below the 20 s the slow route takes, so only the client's own timeout can end this
    // request early.
    slow.timeout = 200ms;
    HttpRequest badMethod = HttpRequest::Get(server.Url("/ok"));
    badMethod.method = "BREW";
    const std::vector<std::pair<HttpRequest, FailureCase>> cases = {
        {slow, {"slow answer", HttpError::Timeout, 0}},
        {HttpRequest::Get(server.Url("/fail")), {"server error", HttpError::Status, 500}},
        {HttpRequest::Get(test::RefusedUrl()), {"connection refused", HttpError::ConnectionFailed, 0}},
        {HttpRequest::Get(garbage.Url()), {"garbage answer", HttpError::BadResponse, 0}},
        {badMethod, {"unknown method", HttpError::InvalidRequest, 0}},
    };
    for (const auto& [request, expected] : cases) {
        SCOPED_TRACE(expected.name);
        // A fresh capture for each case, so a warning logged by an earlier case cannot satisfy the
        // check below.
        LogCapture capture;
        HttpResponse response = SendAndWait(request);
        EXPECT_EQ(response.error, expected.error) << ToString(response.error) << ": " << response.errorText;
        // The status is 0 in the cases where no valid HTTP answer arrived, and 500 where the
        // server did answer.
        EXPECT_EQ(response.status, expected.status);
        EXPECT_FALSE(response.Ok());
        EXPECT_FALSE(response.errorText.empty());
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, ToString(expected.error)));
    }
}

TEST_F(HttpClientTest, AFailedStatusKeepsTheBodyAndTheLogLineHidesTheQuery) {
    LogCapture capture;
    // The query carries a marker word; the path must appear in the log and the marker must not.
    HttpResponse response = SendAndWait(HttpRequest::Get(server.Url("/fail?access_key=secret")));
    EXPECT_EQ(response.body, "broken");
    EXPECT_TRUE(capture.Contains("/fail"));
    EXPECT_FALSE(capture.Contains("secret"));
}

TEST_F(HttpClientTest, TheDefaultTimeoutHoldsForARequestThatSetsNone) {
    // Replaces the fixture's client with one whose default is 200 ms, while the request leaves its
    // own timeout alone.
    client = std::make_unique<HttpClient>(queue, HttpClientOptions{200ms});
    HttpResponse response = SendAndWait(HttpRequest::Get(server.Url("/slow")));
    EXPECT_EQ(response.error, HttpError::Timeout);
    EXPECT_EQ(response.errorText, "no answer within 200 ms");
}

TEST_F(HttpClientTest, AnAnswerBeyondTheLimitFailsAsTooLarge) {
    HttpClientOptions options;
    // The big route sends 64 * 1024 = 65536 bytes, 64 times this limit.
    options.maxResponseBytes = 1024;
    client = std::make_unique<HttpClient>(queue, options);
    EXPECT_EQ(SendAndWait(HttpRequest::Get(server.Url("/big"))).error, HttpError::TooLarge);
    EXPECT_TRUE(SendAndWait(HttpRequest::Get(server.Url("/ok"))).Ok()) << "the client goes on after it";
}

TEST_F(HttpClientTest, ACallerOnItsOwnWorkerTakesItsResultThere) {
    HttpResponse response;
    // get() blocks on the uploader thread while nobody delivers the queue, so a result routed
    // through the queue would hang here. The join below makes response readable on the test
    // thread.
    std::thread uploader([&] { response = client->Fetch(HttpRequest::Get(server.Url("/ok"))).get(); });
    uploader.join();
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(queue.Pending(), 0u) << "nothing passes through the main thread";
}

TEST_F(HttpClientTest, DroppingTheHandleAbortsTheRequestAndItsCallbackNeverRuns) {
    bool called = false;
    {
        auto dropped =
            client->Send(HttpRequest::Get(server.Url("/ok")), [&](const HttpResponse&) { called = true; });
    }
    // The handle is gone at the end of the block above. A complete second request and ten more
    // deliveries then give a surviving callback time to show itself.
    EXPECT_TRUE(SendAndWait(HttpRequest::Get(server.Url("/ok"))).Ok());
    for (int i = 0; i < 10; ++i) {
        queue.Deliver();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(called);
}

// The slow answers would take 20 s: a quick, clean end shows the transfers were aborted.
TEST_F(HttpClientTest, DestroyingTheClientMidRequestAbortsEverythingAndCallsNobody) {
    int called = 0;
    std::vector<Subscription> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(
            client->Send(HttpRequest::Get(server.Url("/slow")), [&](const HttpResponse&) { ++called; }));
    }
    std::future<HttpResponse> fetched = client->Fetch(HttpRequest::Get(server.Url("/slow")));
    // Gives the transfers time to start, so that the client is destroyed with requests under way.
    std::this_thread::sleep_for(50ms);
    client.reset();
    // A wait of zero: the future must already be fulfilled when the client's destructor returns,
    // not some time later.
    ASSERT_EQ(fetched.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(fetched.get().error, HttpError::Cancelled);
    // The handles outlive their client here, so dropping them afterwards must work too.
    handles.clear();
    queue.Deliver();
    EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, AResultQueuedWhenTheClientGoesIsDropped) {
    bool called = false;
    auto handle =
        client->Send(HttpRequest::Get(server.Url("/ok")), [&](const HttpResponse&) { called = true; });
    for (int i = 0; i < 2000 && queue.Pending() == 0; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(queue.Pending(), 1u);
    // The handle is still held, so it is the end of the client alone that must keep the queued
    // callback from running.
    client.reset();
    queue.Deliver();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
