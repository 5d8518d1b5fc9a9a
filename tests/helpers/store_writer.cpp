// Saves a fresh record under one key of the preferences store, forever, printing the sequence
// number of each record once it is committed. StoreKillTest kills it at random moments.
//
//   store_writer FILE
//
// It goes on from the number of the record it finds, so numbers only grow across runs.

#include "engine/store/JsonText.h"
#include "engine/store/SqlitePreferencesStore.h"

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
    auto record = engine::JsonText::Parse(*text, error);
    if (!record || !record->contains("seq") || !(*record)["seq"].is_number_unsigned()) {
        std::fprintf(stderr, "store_writer: the stored record is bad: %s\n", error.c_str());
        return std::nullopt;
    }
    return (*record)["seq"].get<std::uint64_t>() + 1;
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
    for (;; ++*seq) {
        if (!store->SetString(store_record::kKey, store_record::RecordText(*seq))) {
            return kWriteFailed;
        }
        std::printf("%llu\n", static_cast<unsigned long long>(*seq));
        std::fflush(stdout);
    }
}
