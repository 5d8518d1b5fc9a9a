// Cost of saving and loading the player's record: a 50 KB text under one key of the SQLite
// preferences store, on a real file in a temp folder.

#include "engine/store/JsonText.h"
#include "engine/store/SqlitePreferencesStore.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecordBytes = 50 * 1024;

// A JSON record of about 50 KB, shaped like a saved game: many small fields and lists.
std::string RecordText() {
    nlohmann::json record;
    record["completeLevelsCount"] = 140;
    for (int i = 0; record.dump().size() < kRecordBytes; ++i) {
        record["levels"].push_back(
            {{"index", i}, {"stars", i % 4}, {"bestTime", 12.5 + i}, {"name", "level"}});
    }
    return record.dump();
}

void BM_StoreWrite50KB(benchmark::State& state) {
    BenchFolder folder("tt-store-bench");
    auto store = engine::SqlitePreferencesStore::Open(folder.Path() / "preferences.sqlite3");
    std::string text = RecordText();
    char flip = 0;
    for (auto _ : state) {
        text[10] = static_cast<char>('0' + (flip++ & 7));  // a different record each time, as in play
        if (!store->SetString("LocalData", text)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StoreWrite50KB)->Unit(benchmark::kMicrosecond);

void BM_StoreRead50KB(benchmark::State& state) {
    BenchFolder folder("tt-store-bench");
    auto store = engine::SqlitePreferencesStore::Open(folder.Path() / "preferences.sqlite3");
    std::string text = RecordText();
    store->SetString("LocalData", text);
    for (auto _ : state) {
        auto value = store->GetString("LocalData");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StoreRead50KB)->Unit(benchmark::kMicrosecond);

// Opening runs the integrity check, so it grows with the file; measured on a store holding the record.
void BM_StoreOpen(benchmark::State& state) {
    BenchFolder folder("tt-store-bench");
    fs::path file = folder.Path() / "preferences.sqlite3";
    engine::SqlitePreferencesStore::Open(file)->SetString("LocalData", RecordText());
    for (auto _ : state) {
        auto store = engine::SqlitePreferencesStore::Open(file);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

// The depth-capped parse of the record against nlohmann's own parser.
void BM_JsonTextParse50KB(benchmark::State& state) {
    std::string text = RecordText();
    std::string error;
    for (auto _ : state) {
        auto doc = engine::JsonText::Parse(text, error);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonTextParse50KB)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParse50KB(benchmark::State& state) {
    std::string text = RecordText();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse50KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
