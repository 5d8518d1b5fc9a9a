// Saving and loading a large stored record, and starting the game scene to its first frame.
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/GameSession.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/frame/StoredDataJson.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

namespace {

// Builds the same record on every call, so the save and load benchmarks handle the same text.
game::StoredData LargeRecord() {
    game::StoredData d;
    for (int i = 0; i < 200; ++i) {
        // The remainders vary the values within small ranges: i = 4 gives {4, 4, 6}, and the last
        // number is always 3, 6 or 9.
        d.itemPairsToGenerate->push_back({i % 60, i, 3 * (1 + i % 3)});
        d.itemsGroupsIdsAtPlaces->push_back(i % 7);
    }
    for (int i = 0; i < 7; ++i) {
        // The price text holds a euro sign, so the record also takes non-ASCII text through the
        // JSON code.
        d.purchases.products->push_back({i % 2 == 0, "EUR", *game::Decimal::Parse("4.99"), "4,99 €", i});
    }
    d.chests = {{game::EnumChest::Stars, 5}, {game::EnumChest::Levels, 3}};
    d.playerName = "Benchmark Player";
    return d;
}

// The process id keeps two runs at the same time apart. Within one process the path is the same on
// every call, so each benchmark removes the folder when it ends.
std::filesystem::path TempStoreFile() {
    auto dir = std::filesystem::temp_directory_path() / ("tidytrio-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / "preferences.sqlite3";
}

// Serialise and write one record, as a save does.
void BM_SaveLargeRecord(benchmark::State& state) {
    auto file = TempStoreFile();
    auto store = engine::SqlitePreferencesStore::Open(file);
    const game::StoredData record = LargeRecord();
    for (auto _ : state) {
        // Serialising is inside the timed call, so the figure covers both the JSON work and the
        // database write.
        benchmark::DoNotOptimize(store->SetString("LocalData", game::StoredDataJson::Serialize(record)));
    }
    state.counters["bytes"] = static_cast<double>(game::StoredDataJson::Serialize(record).size());
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SaveLargeRecord)->Unit(benchmark::kMicrosecond);

// Read and parse it, as the start-up does.
void BM_LoadLargeRecord(benchmark::State& state) {
    auto file = TempStoreFile();
    auto store = engine::SqlitePreferencesStore::Open(file);
    // Stored before the loop, because each iteration dereferences the text it reads back.
    store->SetString("LocalData", game::StoredDataJson::Serialize(LargeRecord()));
    for (auto _ : state) {
        std::string error;
        auto text = store->GetString("LocalData");
        benchmark::DoNotOptimize(game::StoredDataJson::Parse(*text, error));
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadLargeRecord)->Unit(benchmark::kMicrosecond);

// Authored data loaded, the scene built, the record loaded and the first frame run (a level starts).
void BM_StartToFirstFrame(benchmark::State& state) {
    // Keeps console output out of the measured time.
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        // Everything is made anew, and also destroyed, within the timed iteration. The new store
        // holds no record, so each start is a first one, and the fixed seed gives the random
        // generator the same starting point.
        engine::Runtime runtime;
        engine::MemoryPreferencesStore store;
        // Set before the session is built, since the session is given this runtime.
        runtime.store = &store;
        runtime.random.Seed(1);
        game::GameSession session(runtime, game::GameData::Load(engine::DataFiles(TT_DATA_DIR)));
        session.Step();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
