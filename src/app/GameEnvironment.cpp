#include "app/GameEnvironment.h"

#include "engine/core/DataReader.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/store/UserDataFolder.h"

#include <fmt/format.h>
#include <stdexcept>

namespace app {

std::filesystem::path BuiltInDataDir() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw std::runtime_error("the program cannot find its own folder to read its data from: " +
                                 ec.message());
    }
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path places[] = {folder / "data",
                                            (folder / TT_INSTALLED_DATA_FROM_PROGRAM).lexically_normal()};
    for (const auto& place : places) {
        if (std::filesystem::is_directory(place, ec)) {
            return place;
        }
    }
    throw std::runtime_error(fmt::format("the game's data folder is missing: it is looked for in {} and {}",
                                         places[0].string(), places[1].string()));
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
        _store = engine::SqlitePreferencesStore::OpenSettingDamageAside(storeFile);
        if (!_store) {
            throw std::runtime_error("the progress store cannot be opened: " + storeFile.string());
        }
    }
    runtime.store = _store.get();
}

}  // namespace app
