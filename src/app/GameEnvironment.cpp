#include "app/GameEnvironment.h"

#include "engine/core/DataReader.h"
#include "engine/services/HouseAds.h"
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

namespace {

engine::LocalAdService& InstallAdNetwork(engine::Runtime& runtime) {
    auto network = std::make_unique<engine::LocalAdService>(runtime.services.MainThread());
    engine::LocalAdService& installed = *network;
    runtime.services.Replace(std::move(network));
    return installed;
}

void SetUpAdNetwork(engine::LocalAdService& network, engine::Runtime& runtime, const engine::DataFiles& files,
                    const EnvironmentOptions& options) {
    network.UseHouseAds(engine::HouseAds::Load(files, runtime));
    const auto mode = options.ads.value_or(engine::LocalAdService::Mode::Deterministic);
    network.SetMode(mode, &runtime.random.Stream(engine::RandomStreams::kAds));
    network.ShowOn(runtime);
    // In a window a person closes the ad; headless runs never wait on one.
    network.Faults().player = options.headless ? engine::HouseAdFaults::Player::WatchesToTheEnd
                                               : engine::HouseAdFaults::Player::Away;
}

// The game's ad units must be units of the network behind it, of the right format, or no ad would
// ever load.
void CheckAdUnits(const game::ads::AdsSettings& ads, const engine::HouseAds& network) {
    const struct {
        const char* field;
        const std::string& id;
        engine::HouseAdFormat format;
    } units[] = {{"bannerIdAndroid", ads.bannerIdAndroid, engine::HouseAdFormat::Banner},
                 {"interstitialIdAndroid", ads.interstitialIdAndroid, engine::HouseAdFormat::Interstitial},
                 {"rewardedIdAndroid", ads.rewardedIdAndroid, engine::HouseAdFormat::Rewarded}};
    for (const auto& unit : units) {
        const engine::HouseAdUnit* found = network.Find(unit.id);
        if (!found || found->format != unit.format) {
            throw engine::DataError("ads.json", unit.field,
                                    fmt::format("\"{}\" names no {} unit among the units of house_ads.json",
                                                unit.id, engine::ToString(unit.format)));
        }
    }
}

void RegisterAdCommand(engine::DebugConsole& console, engine::LocalAdService& network) {
    console.Register("houseAd", 1, "Shows a house ad past the game's gate: 0 interstitial, 1 rewarded",
                     [&network](const std::vector<int>& args) {
                         return network.ShowTestAd(args[0] == 1 ? engine::HouseAdFormat::Rewarded
                                                                : engine::HouseAdFormat::Interstitial);
                     });
}

}  // namespace

GameEnvironment::GameEnvironment(const EnvironmentOptions& options) : adNetwork(InstallAdNetwork(runtime)) {
    runtime.headless = options.headless;
    runtime.appVersion = TT_VERSION;
    runtime.console = &console;
    runtime.random.Seed(options.seed.value_or(static_cast<uint64_t>(runtime.clock.UtcNow().ticks)));
    const engine::DataFiles files(BuiltInDataDir(), options.dataDir);
    data = game::GameData::Load(files);
    SetUpAdNetwork(adNetwork, runtime, files, options);
    CheckAdUnits(data.ads, *adNetwork.Ads());
    RegisterAdCommand(console, adNetwork);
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
    adNetwork.KeepConsentIn(*_store);
}

}  // namespace app
