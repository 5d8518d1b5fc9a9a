// Frame times of the game while the connectivity check hangs, against frames with no check at all.
// A check runs on the HTTP client's worker, so a listener that never answers must cost the frame
// nothing measurable.
//   build/bench/bench/connectivity_bench --benchmark_repetitions=5
//   --benchmark_enable_random_interleaving=true
// Prints the mean real time of one frame (session->Step() at the fixed step) in each case, over the
// first ten seconds of a classic level, the first frame (firstFrameUs: with the prober, the one that
// sends the check, so a stall in sending it shows there) and the worst single frame (worstFrameUs).

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/ConnectivityProber.h"
#include "engine/services/LocalConnectivityService.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "game/GameSession.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

// A socket on 127.0.0.1 that takes connections into its backlog and never answers: every check
// hangs until the client's timeout.
class SilentListener {
public:
    SilentListener() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_socket, 64);
    }
    ~SilentListener() { ::close(_socket); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/check"; }

private:
    int _socket = -1;
    int _port = 0;
};

// range(0): 0 the local service (no check), 1 the prober with its check hanging.
void BM_GameFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    SilentListener listener;
    engine::Runtime runtime;
    engine::MemoryPreferencesStore store;
    runtime.store = &store;
    if (state.range(0) == 1) {
        // Offline until the prober comes in, which is not reachable before its first answer either:
        // the measured frames see no change of the connection, only the check.
        auto offline = std::make_unique<engine::LocalConnectivityService>();
        offline->SetOnline(false);
        runtime.services.Replace(std::move(offline));
    }
    auto data = game::GameData::Load(engine::DataFiles(TT_DATA_DIR));
    // A returning player, who starts a classic level from the lobby.
    const nlohmann::json record = {{"dataVersion", data.store.dataVersion}, {"completeLevelsCount", 1}};
    store.SetString(data.store.preferencesKey, record.dump());
    game::GameSession session(runtime, std::move(data));
    session.Step();
    auto& levels = *session.Scene().Find<game::levels::LevelsFeature>();
    levels.StartClassic();
    session.Step();
    if (levels.state != game::levels::EnumLevelState::Running ||
        session.Scene().Find<game::items::ItemsFeature>()->items.empty()) {
        state.SkipWithError("no level runs");
        return;
    }
    // The prober comes in now, so that the first measured frame sends its check.
    engine::ConnectivityProber* prober = nullptr;
    if (state.range(0) == 1) {
        engine::ConnectivityProberSettings settings;
        settings.address = listener.Url();
        settings.timeoutSeconds = 20.0;  // longer than any run: the check hangs throughout
        settings.checkIntervalSeconds = 30.0;
        auto owned = std::make_unique<engine::ConnectivityProber>(
            runtime.services.Http(), runtime.random.Stream("connectivity"), settings);
        prober = owned.get();
        runtime.services.Replace(std::move(owned));
    }
    std::chrono::steady_clock::duration first{};
    std::chrono::steady_clock::duration worst{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.Step();
        const auto took = std::chrono::steady_clock::now() - start;
        first = first.count() == 0 ? took : first;
        worst = std::max(worst, took);
    }
    const auto micros = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
    state.counters["firstFrameUs"] = micros(first);
    state.counters["worstFrameUs"] = micros(worst);
    if (prober && !prober->InFlight()) {
        state.SkipWithError("no check in flight at the end: it measured no hanging check");
    }
    engine::Log::SetConsoleEnabled(true);
}
// Ten seconds of a classic level (the heap falling and settling) started from the lobby.
BENCHMARK(BM_GameFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("hangingCheck")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
