/*
 * Puts together what a run of the game stands on: data files, ad network, connectivity service and
 * progress store, all reached through one runtime. The constructor does the work in a fixed order,
 * because later steps use what earlier ones set up: data is loaded before the ad units are checked
 * and the network is chosen, and the store is opened before consent is kept in it. Services are
 * handed to the runtime, while references or plain pointers to them stay here for further set-up.
 * A missing data folder, a wrong ad unit or a refused store ends the construction with an
 * exception.
 */
#include "app/GameEnvironment.h"

#include "engine/core/DataReader.h"
#include "engine/services/HouseAds.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/store/UserDataFolder.h"
#include "platform/gl/FontGlyphCoverage.h"

#include <fmt/format.h>
#include <stdexcept>

namespace app {

// Exact, case-sensitive match. On false, out is left untouched.
bool NetworkModeFromName(std::string_view name, NetworkMode& out) {
    static constexpr std::pair<std::string_view, NetworkMode> kNames[] = {
        {"live", NetworkMode::Live}, {"online", NetworkMode::Online}, {"offline", NetworkMode::Offline}};
    for (const auto& [word, mode] : kNames) {
        if (word == name) {
            out = mode;
            return true;
        }
    }
    return false;
}

// Finds the data from the program's own location, so the folder the game is started from does not
// matter. A "data" folder beside the program wins over the installed one.
std::filesystem::path BuiltInDataDir() {
    std::error_code ec;
    // On Linux this link leads to the running executable.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw std::runtime_error("the program cannot find its own folder to read its data from: " +
                                 ec.message());
    }
    const std::filesystem::path folder = program.parent_path();
    // lexically_normal folds ".." in the text of the path alone, without looking at the disk:
    // /opt/bin joined with "../share" becomes /opt/share. The result also reads better in the
    // error below.
    const std::filesystem::path places[] = {folder / "data",
                                            (folder / TT_INSTALLED_DATA_FROM_PROGRAM).lexically_normal()};
    for (const auto& place : places) {
        // An error on the first place counts as "not a folder" and the search moves on to the
        // second.
        if (std::filesystem::is_directory(place, ec)) {
            return place;
        }
    }
    throw std::runtime_error(fmt::format("the game's data folder is missing: it is looked for in {} and {}",
                                         places[0].string(), places[1].string()));
}

namespace {

// The network is handed to the runtime's services first and configured later. The reference is
// taken before the move, which empties the unique_ptr, and is good only while the services keep
// this object.
engine::LocalAdService& InstallAdNetwork(engine::Runtime& runtime) {
    auto network = std::make_unique<engine::LocalAdService>(runtime.services.MainThread());
    engine::LocalAdService& installed = *network;
    runtime.services.Replace(std::move(network));
    return installed;
}

void SetUpAdNetwork(engine::LocalAdService& network, engine::Runtime& runtime, const engine::DataFiles& files,
                    const EnvironmentOptions& options) {
    network.UseHouseAds(engine::HouseAds::Load(files, runtime));
    // Without a choice in the options the network is deterministic. Its draws come from a stream
    // named for ads, passed as a pointer into the runtime, so the runtime has to outlive that use.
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
    // The ids are references into ads, so the table is good only within this call. The field name
    // goes along so that the error can point at the setting to correct.
    const struct {
        const char* field;
        const std::string& id;
        engine::HouseAdFormat format;
    } units[] = {{"bannerIdAndroid", ads.bannerIdAndroid, engine::HouseAdFormat::Banner},
                 {"interstitialIdAndroid", ads.interstitialIdAndroid, engine::HouseAdFormat::Interstitial},
                 {"rewardedIdAndroid", ads.rewardedIdAndroid, engine::HouseAdFormat::Rewarded}};
    for (const auto& unit : units) {
        const engine::HouseAdUnit* found = network.Find(unit.id);
        // A unit of the wrong format is refused like an unknown one: an interstitial id that names
        // a rewarded unit stops the start with an error on interstitialIdAndroid.
        if (!found || found->format != unit.format) {
            throw engine::DataError("ads.json", unit.field,
                                    fmt::format("\"{}\" names no {} unit among the units of house_ads.json",
                                                unit.id, engine::ToString(unit.format)));
        }
    }
}

// What the player reads when the start stops on the store: the file, what is wrong, what to do.
std::string StoreRefusedMessage(const std::filesystem::path& file,
                                engine::SqlitePreferencesStore::Refusal refusal) {
    using Refusal = engine::SqlitePreferencesStore::Refusal;
    const std::string elsewhere = "or start with --store DIR to keep progress in another folder";
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a new Refusal is added. None and Failed share the general message after the switch.
    switch (refusal) {
        case Refusal::NoAccess:
            return fmt::format(
                "the progress store {} cannot be written (it or its folder is read-only or not yours): make "
                "both writable for this user, {}",
                file.string(), elsewhere);
        case Refusal::Locked:
            // The advice on --store is left out here: the cure is to close the other program, not
            // to start progress in a second folder.
            return fmt::format(
                "the progress store {} is locked by another program (another copy of the game?): close it "
                "and start again",
                file.string());
        case Refusal::Damaged:
            return fmt::format(
                "the progress store {} is damaged and cannot be moved aside: move it out of its folder "
                "yourself (the game then starts afresh), {}",
                file.string(), elsewhere);
        case Refusal::None:
        case Refusal::Failed:
            break;
    }
    return fmt::format(
        "the progress store {} cannot be opened (the error above says why): free some disk space or check "
        "the disk, {}",
        file.string(), elsewhere);
}

// The random stream of the prober's waits, apart from every other draw.
constexpr std::string_view kConnectivityStream = "connectivity";

// Sets either prober or localNetwork in the environment, according to the mode, and leaves the
// other alone; code using these pointers has to check which one is there. The environment's data
// must be loaded already, as the prober takes its settings from it.
void SetUpNetwork(GameEnvironment& environment, NetworkMode mode) {
    auto& runtime = environment.runtime;
    if (mode == NetworkMode::Live) {
        auto prober = std::make_unique<engine::ConnectivityProber>(runtime.services.Http(),
                                                                   runtime.random.Stream(kConnectivityStream),
                                                                   environment.data.connectivity.prober);
        // Taken before the move, after which the unique_ptr is empty. The services own the prober;
        // this pointer only borrows it.
        environment.prober = prober.get();
        runtime.services.Replace(std::move(prober));
        return;
    }
    auto local = std::make_unique<engine::LocalConnectivityService>();
    local->SetOnline(mode == NetworkMode::Online);
    environment.localNetwork = local.get();
    runtime.services.Replace(std::move(local));
}

// The command holds the network by reference, so it may run only while that network exists. An
// argument of 1 shows a rewarded ad and any other number an interstitial.
void RegisterAdCommand(engine::DebugConsole& console, engine::LocalAdService& network) {
    console.Register("houseAd", 1, "Shows a house ad past the game's gate: 0 interstitial, 1 rewarded",
                     [&network](const std::vector<int>& args) {
                         return network.ShowTestAd(args[0] == 1 ? engine::HouseAdFormat::Rewarded
                                                                : engine::HouseAdFormat::Interstitial);
                     });
}

}  // namespace

// InstallAdNetwork already uses runtime in the initializer list, so runtime has to be declared
// ahead of adNetwork in the class: members are initialized in order of declaration.
GameEnvironment::GameEnvironment(const EnvironmentOptions& options)
    : files(BuiltInDataDir(), options.dataDir), adNetwork(InstallAdNetwork(runtime)) {
    runtime.headless = options.headless;
    runtime.appVersion = TT_VERSION;
    // The runtime gets plain pointers to this object's console and, further down, its store, so it
    // must not be used after this object is gone.
    runtime.console = &console;
    // Typed names keep only what the UI's fonts draw, the same in every mode (so headless runs of a
    // seed match the window's).
    runtime.glyphs = std::make_shared<platform::gl::FontGlyphCoverage>();
    // Seeded before the ad network and the prober ask for their streams below. Without a given
    // seed the clock's ticks serve, so starts at different moments draw differently.
    runtime.random.Seed(options.seed.value_or(static_cast<uint64_t>(runtime.clock.UtcNow().ticks)));
    data = game::GameData::Load(files);
    SetUpAdNetwork(adNetwork, runtime, files, options);
    // Has to follow SetUpAdNetwork, which gives the network the house ads that are dereferenced
    // here.
    CheckAdUnits(data.ads, *adNetwork.Ads());
    RegisterAdCommand(console, adNetwork);
    // With no mode given, the local service reports online and no prober is made.
    SetUpNetwork(*this, options.network.value_or(NetworkMode::Online));
    // With a memory store, storeFile is not assigned, as there is no file to name.
    if (options.memoryStore) {
        _store = std::make_unique<engine::MemoryPreferencesStore>();
    } else {
        storeFile = engine::DefaultStoreFile(options.storeDir.value_or(engine::UserDataFolder()));
        auto refusal = engine::SqlitePreferencesStore::Refusal::None;
        _store = engine::SqlitePreferencesStore::OpenSettingDamageAside(storeFile, &refusal);
        // A null store means the opening was refused, and refusal then carries the reason that
        // picks the message. Throwing here stops the start, so the game does not run on without a
        // place for its progress.
        if (!_store) {
            throw std::runtime_error(StoreRefusedMessage(storeFile, refusal));
        }
    }
    runtime.store = _store.get();
    // Comes last because it needs the store, whichever kind was made above.
    adNetwork.KeepConsentIn(*_store);
}

}  // namespace app
