// What the store's start check costs as the file grows: the whole opening as the game's start runs
// it (journal, full integrity check, the table's shape, one row per key, a test write), and SQLite's
// two checks alone, the full one the start runs and the quick one it used to run. Stores of 1 KB
// (a player's record), 1 MB and 10 MB (records kept aside beside it), on real files in a temp folder.
//
//   store_start_bench                                  # every size
//   store_start_bench --benchmark_filter='/1$' --benchmark_min_time=0.001   # tiny: the 1 KB store once

#include "engine/store/SqlitePreferencesStore.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kKeptCopyBytes = 512 * kKiB;

// A store of about `kib` KiB: the player's record, and copies kept aside beside it up to the size.
const fs::path& StoreOf(std::size_t kib) {
    static BenchFolder folder("tt-store-start-bench");
    static std::map<std::size_t, fs::path> made;
    if (auto it = made.find(kib); it != made.end()) {
        return it->second;
    }
    const fs::path file = folder.Path() / ("store-" + std::to_string(kib)) / "preferences.sqlite3";
    {
        auto store = engine::SqlitePreferencesStore::Open(file);
        if (!store || !store->SetString("LocalData", std::string(std::min(kib * kKiB, kKiB), 'r'))) {
            std::abort();
        }
        for (int n = 1; static_cast<std::size_t>(n) * kKeptCopyBytes <= kib * kKiB; ++n) {
            if (!store->SetString("LocalData.kept." + std::to_string(n), std::string(kKeptCopyBytes, 'k'))) {
                std::abort();
            }
        }
    }
    return made.emplace(kib, file).first->second;
}

void SetFileBytes(benchmark::State& state, const fs::path& file) {
    state.counters["fileKiB"] = static_cast<double>(fs::file_size(file)) / kKiB;
}

// The store's Open as the start runs it; closing it (a checkpoint and an fsync) is left out.
void BM_StoreStartCheck(benchmark::State& state) {
    const fs::path& file = StoreOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto store = engine::SqlitePreferencesStore::Open(file);
        if (!store) {
            state.SkipWithError("the store was refused");
            break;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    SetFileBytes(state, file);
}

// One pragma on a connection of its own, as at a start: SQLite's page cache starts empty, the OS
// holds the file's pages from the last start.
void RunPragma(benchmark::State& state, const char* pragma) {
    const fs::path& file = StoreOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        const bool opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        state.ResumeTiming();
        sqlite3_stmt* statement = nullptr;
        const bool ok = opened && sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
                        sqlite3_step(statement) == SQLITE_ROW &&
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
        state.PauseTiming();
        sqlite3_finalize(statement);
        sqlite3_close(db);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the check failed or found damage");
            break;
        }
    }
    SetFileBytes(state, file);
}

void BM_IntegrityCheck(benchmark::State& state) {
    RunPragma(state, "PRAGMA integrity_check");
}

void BM_QuickCheck(benchmark::State& state) {
    RunPragma(state, "PRAGMA quick_check");
}

// Sizes in KiB.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(1024)->Arg(10 * 1024)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StoreStartCheck)->Apply(Sizes);
BENCHMARK(BM_IntegrityCheck)->Apply(Sizes);
BENCHMARK(BM_QuickCheck)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
