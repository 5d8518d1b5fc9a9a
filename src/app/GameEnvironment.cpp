#include "app/GameEnvironment.h"

#include "engine/core/DataReader.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/store/UserDataFolder.h"

#include <stdexcept>

namespace app {

std::filesystem::path BuiltInDataDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "data";
        if (std::filesystem::exists(beside / "levels.json")) {
            return beside;
        }
    }
    return TT_DATA_DIR;
}

GameEnvironment::GameEnvironment(const EnvironmentOptions& options) {
    runtime.headless = options.headless;
    runtime.appVersion = TT_VERSION;
    runtime.console = &console;
    runtime.random.Seed(options.seed.value_or(static_cast<uint64_t>(runtime.clock.UtcNow().ticks)));
    data = game::GameData::Load(engine::DataFiles(BuiltInDataDir(), options.dataDir));
    if (options.memoryStore) {
        _store = std::make_unique<engine::MemoryPreferencesStore>();
    } else {
        storeFile = engine::DefaultStoreFile(options.storeDir.value_or(engine::UserDataFolder()));
        _store = engine::SqlitePreferencesStore::Open(storeFile);
        if (!_store) {
            throw std::runtime_error("the progress store cannot be opened: " + storeFile.string());
        }
    }
    runtime.store = _store.get();
}

}  // namespace app
