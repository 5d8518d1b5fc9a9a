#include "game/GameTestFixture.h"

#include "engine/services/ConnectivityProber.h"
#include "engine/services/LocalConnectivityService.h"
#include "engine/ui/View.h"
#include "game/connectivity/InternetConnectionFeature.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace game::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A real server on 127.0.0.1 that answers the check with the status it is told, or (status 0)
// holds the answer far past the prober's timeout.
class CheckServer {
public:
    CheckServer() {
        _server.Get("/check", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            const int status = _status;
            for (int i = 0; status == 0 && i < 500 && !_stopping; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.status = status == 0 ? 204 : status;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~CheckServer() {
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    CheckServer(const CheckServer&) = delete;
    CheckServer& operator=(const CheckServer&) = delete;

    void Answer(int status) { _status = status; }
    int Requests() const { return _requests; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/check"; }

private:
    httplib::Server _server;
    std::atomic<int> _status{204};
    std::atomic<int> _requests{0};
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::thread _thread;
};

constexpr double kInterval = 1.0;
constexpr double kTimeout = 0.3;
constexpr double kRetryMin = 0.4;
constexpr double kRetryMax = 1.2;

// The real game scene on the live prober against the server, stepped at the pace of the wall clock
// so that the client's timeouts and the prober's waits run alike.
class ConnectivityTest : public GameTest {
protected:
    void StartOnline(int firstStatus) {
        server.Answer(firstStatus);
        engine::ConnectivityProberSettings settings;
        settings.address = server.Url();
        settings.checkIntervalSeconds = kInterval;
        settings.timeoutSeconds = kTimeout;
        settings.retryMinSeconds = kRetryMin;
        settings.retryMaxSeconds = kRetryMax;
        auto owned = std::make_unique<engine::ConnectivityProber>(
            runtime.services.Http(), runtime.random.Stream("connectivity"), settings);
        prober = owned.get();
        runtime.services.Replace(std::move(owned));
        Build();
        _changes = Hub().OnIsConnectedSet.Subscribe([this] { ++changes; });
        Step();
        EXPECT_FALSE(Hub().isConnected) << "connected before the first answer";
    }
    connectivity::InternetConnectionFeature& Hub() {
        return GameTest::Hub<connectivity::InternetConnectionFeature>();
    }
    // One frame, paced to the wall clock; the longest frame is kept.
    void Step() {
        const auto start = Clock::now();
        session->Step();
        longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::microseconds(16'667));
    }
    // Steps until the server has taken `answers` more checks and the prober has their outcome;
    // returns the game's real seconds it took.
    double StepThroughChecks(int answers) {
        const int target = server.Requests() + answers;
        const double start = runtime.time.RealTime();
        while (server.Requests() < target || prober->InFlight()) {
            if (runtime.time.RealTime() - start > 20.0) {
                ADD_FAILURE() << "the checks never came";
                break;
            }
            Step();
        }
        Step();
        return runtime.time.RealTime() - start;
    }

    CheckServer server;
    engine::ConnectivityProber* prober = nullptr;
    int changes = 0;
    double longestFrame = 0.0;

private:
    engine::Subscription _changes;
};

// What the server answers for a number of checks, and what the hub says after them.
struct Phase {
    int status;  // 0: no answer before the timeout
    int checks;
    bool connected;
    double atLeastSeconds = 0.0;  // the checks took at least (the wait between failures)
    double atMostSeconds = 60.0;  // and at most (the backoff's bound)
};

struct Row {
    const char* name;
    std::vector<Phase> phases;
    int changes;  // OnIsConnectedSet raised, once per change of the flag
};

class ConnectivityTableTest : public ConnectivityTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ConnectivityTableTest, TheHubFollowsTheAnswers) {
    const Row& row = GetParam();
    StartOnline(row.phases.front().status);
    for (size_t i = 0; i < row.phases.size(); ++i) {
        const Phase& phase = row.phases[i];
        server.Answer(phase.status);
        const double seconds = StepThroughChecks(phase.checks);
        EXPECT_EQ(Hub().isConnected, phase.connected) << "after phase " << i;
        EXPECT_GE(seconds, phase.atLeastSeconds) << "phase " << i;
        EXPECT_LE(seconds, phase.atMostSeconds) << "phase " << i;
    }
    EXPECT_EQ(changes, row.changes);
    // The check runs on the client's worker: a held answer never holds a frame.
    EXPECT_LT(longestFrame, 0.25);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectivityTableTest,
    ::testing::Values(
        Row{"Up", {{204, 1, true}, {204, 2, true, kInterval * 0.8}}, 1},
        // One failure is not enough: the second, a retry later, takes the game offline.
        Row{"Down", {{204, 1, true}, {500, 1, true}, {500, 1, false, kRetryMin * 0.8, kRetryMin + 0.5}}, 2},
        // A server that holds its answer fails by the timeout, twice, with no long frame.
        Row{"Hung", {{204, 1, true}, {0, 1, true}, {0, 1, false}}, 2},
        // A captive portal answers 200 where the check wants 204: never online.
        Row{"WrongStatus", {{200, 3, false}}, 0},
        // Back online within the longest wait (and its slack), however long it was down.
        Row{"Back", {{204, 1, true}, {500, 4, false}, {204, 1, true, 0.0, kRetryMax + 0.5}}, 3},
        // A slow answer between good ones never takes the game offline.
        Row{"OneSlowAnswer", {{204, 1, true}, {0, 1, true}, {204, 1, true}, {500, 1, true}}, 1}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

TEST_F(ConnectivityTest, NothingIsAskedInTheBackgroundAndOneCheckOnReturn) {
    StartOnline(204);
    StepThroughChecks(1);
    ASSERT_TRUE(Hub().isConnected);
    const int before = server.Requests();
    runtime.OnApplicationPause.Raise(true);
    for (int frame = 0; frame < static_cast<int>(kInterval * 3 * 60); ++frame) {
        session->Step();
    }
    EXPECT_EQ(server.Requests(), before);
    runtime.OnApplicationPause.Raise(false);
    Step();
    Step();
    EXPECT_TRUE(prober->InFlight() || server.Requests() == before + 1) << "no check on return";
    StepThroughChecks(0);
    EXPECT_EQ(server.Requests(), before + 1);
}

// The popup asks for the next check early, but no sooner than a shortest wait after the last.
TEST_F(ConnectivityTest, ThePopupAsksForAnEarlyCheckWhileOffline) {
    StartOnline(204);
    StepThroughChecks(1);
    server.Answer(500);
    StepThroughChecks(3);  // offline; the next wait is the longest, at least 0.8 of it
    ASSERT_FALSE(Hub().isConnected);
    Hub().ShowPopup();
    Hub().ShowPopup();
    const double seconds = StepThroughChecks(1);
    EXPECT_LT(seconds, kRetryMin + 0.3);  // the longest wait is at least 0.96 s
    EXPECT_GE(seconds, kRetryMin * 0.5);
}

TEST_F(ConnectivityTest, TheWallClockSetBackChangesNoWait) {
    StartOnline(204);
    StepThroughChecks(1);
    runtime.clock.SetUtc(engine::DateTime::FromUnixSeconds(1'000'000'000));
    const double seconds = StepThroughChecks(1);
    EXPECT_GE(seconds, kInterval * 0.8);
    EXPECT_LE(seconds, kInterval + 0.5);
    EXPECT_TRUE(Hub().isConnected);
}

// The popup on the local service, as the driver and the tests run.
class NoInternetPopupTest : public GameTest {
protected:
    connectivity::InternetConnectionFeature& Hub() {
        return GameTest::Hub<connectivity::InternetConnectionFeature>();
    }
    bool Shown(engine::View* view) { return view->gameObject().ActiveSelf() && view->IsShown(); }
};

TEST_F(NoInternetPopupTest, ShownOnceHoweverOftenAskedAndClosedByItsButton) {
    StartInLobby();
    auto& hub = Hub();
    EXPECT_TRUE(hub.isConnected);
    hub.ShowPopup();
    session->StepSeconds(0.1f);
    hub.ShowPopup();
    hub.ShowPopup();
    session->StepSeconds(0.5f);
    EXPECT_TRUE(Shown(hub.view.view));
    EXPECT_TRUE(Shown(hub.view.shade));
    TapUi("Canvas/NoInternetConnectionView/CloseBtn");
    session->StepSeconds(0.5f);
    EXPECT_FALSE(hub.IsPopupOpen());
    EXPECT_FALSE(hub.view.view->gameObject().ActiveSelf());
    EXPECT_FALSE(hub.view.shade->gameObject().ActiveSelf());
}

TEST_F(NoInternetPopupTest, TheFlagFollowsTheLocalServiceAndRaisesOnlyOnChange) {
    auto& local = static_cast<engine::LocalConnectivityService&>(runtime.services.Connectivity());
    Build();
    int raised = 0;
    auto sub = Hub().OnIsConnectedSet.Subscribe([&raised] { ++raised; });
    EXPECT_FALSE(Hub().isConnected);
    session->StepFrames(3);
    EXPECT_TRUE(Hub().isConnected);
    local.SetOnline(false);
    session->StepFrames(3);
    EXPECT_FALSE(Hub().isConnected);
    local.SetOnline(true);
    session->StepFrames(3);
    EXPECT_TRUE(Hub().isConnected);
    EXPECT_EQ(raised, 3);
}

}  // namespace
}  // namespace game::testing
