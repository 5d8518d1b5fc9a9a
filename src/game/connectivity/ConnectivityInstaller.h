#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::connectivity {

// Installs the internet connection: the hub InternetConnectionFeature with the refs of the
// no-internet popup, and InternetConnectionLogic (each frame: the connectivity service's answer into
// the hub's flag; the application's pause; the popup's close button). It handles no event of another
// subsystem and runs after the frame only, so that every subsystem that needs the network (the
// tourney, the player level, the shop, analytics) may read it. A missing ref throws
// engine::DataError naming it.
class ConnectivityInstaller {
public:
    static constexpr std::string_view kName = "connectivity";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"frame"};

    static void Install(engine::Scene& scene, const std::string& uiFile);
};

}  // namespace game::connectivity
