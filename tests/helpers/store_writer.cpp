// Saves a fresh stored record through the game's own save path, forever, printing the sequence
// number of each record once it is committed. RecordKillTest kills it at random moments.
//
//   store_writer FILE
//
// It goes on from the number of the record it finds, so numbers only grow across runs.

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/frame/StoredDataJson.h"

#include "store_record.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

enum ExitCode { kBadArguments = 2, kOpenFailed = 3, kBadRecord = 4, kWriteFailed = 5 };

// The number after the stored record's, 1 when there is none, nullopt when the record is bad.
std::optional<std::uint64_t> NextSequence(engine::PreferencesStore& store) {
    auto text = store.GetString(store_record::kKey);
    if (!text) {
        return 1;
    }
    std::string error;
    auto record = game::StoredDataJson::Parse(*text, error);
    if (!record) {
        std::fprintf(stderr, "store_writer: the stored record is bad: %s\n", error.c_str());
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(record->completeLevelsCount) + 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer FILE\n");
        return kBadArguments;
    }
    auto store = engine::SqlitePreferencesStore::Open(argv[1]);
    if (!store) {
        return kOpenFailed;
    }
    auto seq = NextSequence(*store);
    if (!seq) {
        return kBadRecord;
    }
    // The store component of the game, on its own in a scene, saving as the game does on pause.
    engine::Runtime runtime;
    runtime.store = store.get();
    engine::Scene scene(runtime, "Writer");
    auto& saver = scene.CreateObject("Store").AddComponent<game::SaveAndLoadDataFeature>(
        game::SaveAndLoadSettings{}, store.get());
    for (;; ++*seq) {
        saver.data = store_record::Record(*seq);
        saver.TrySaveData();
        if (store->GetString(store_record::kKey) != store_record::RecordText(*seq)) {
            return kWriteFailed;
        }
        std::printf("%llu\n", static_cast<unsigned long long>(*seq));
        std::fflush(stdout);
    }
}
