#pragma once

#include "engine/core/DataReader.h"
#include "engine/core/Runtime.h"
#include "engine/services/ConnectivityProber.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalConnectivityService.h"
#include "engine/store/PreferencesStore.h"
#include "game/frame/GameData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// How the game finds out whether the internet is reachable: live asks data/connectivity.json's
// address; online and offline say so at once (the local service, which a script may switch).
enum class NetworkMode { Live, Online, Offline };
bool NetworkModeFromName(std::string_view name, NetworkMode& out);

// What every way of running the game needs: where data and progress live, and the seed.
struct EnvironmentOptions {
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;   // files here replace the built-in ones
    std::optional<std::filesystem::path> storeDir;  // default: the user's data folder
    bool memoryStore = false;                       // keep nothing (the bot's default)
    bool headless = true;
    // How the house ad network fills: deterministic unless asked (the window asks for live).
    std::optional<engine::LocalAdService::Mode> ads;
    // Online unless asked (the window asks for live).
    std::optional<NetworkMode> network;
};

// The runtime with its store, console, authored data and the house ad network (its units and
// creatives from house_ads.json, on its own scene above the game, drawing from the seed's ads
// stream; headless, a simulated player watches each ad to its end), set up from the options. Throws
// engine::DataError for bad data and std::runtime_error when the store cannot be opened.
class GameEnvironment {
public:
    explicit GameEnvironment(const EnvironmentOptions& options);

    engine::Runtime runtime;
    engine::DebugConsole console;
    // The data folders: the built-in one under the --data overlay.
    engine::DataFiles files;
    game::GameData data;
    std::filesystem::path storeFile;
    // The runtime's ad service, the house network.
    engine::LocalAdService& adNetwork;
    // The runtime's connectivity: the prober under live, else the local service (null the other).
    engine::ConnectivityProber* prober = nullptr;
    engine::LocalConnectivityService* localNetwork = nullptr;

private:
    std::unique_ptr<engine::PreferencesStore> _store;
};

// The built-in data folder, found beside the program: data/ in the program's own folder (the build
// tree has a link there), else the share folder of the installed program (<prefix>/share/tidytrio/data
// for <prefix>/bin/tidytrio). Throws std::runtime_error naming both places when neither is a folder.
std::filesystem::path BuiltInDataDir();

}  // namespace app
