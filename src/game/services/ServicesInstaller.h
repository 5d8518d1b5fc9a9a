#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::services {

struct ConsentSettings;

// What the consent view is built from: its settings and the UI file its refs are bound in.
struct ConsentInstall {
    const ConsentSettings& settings;
    const std::string& uiFile;
};

// Installs the device services: the hub AudioFeature, and GdprFeature (the consent view: the ad
// service's OnInitialized, its own two buttons). It handles no event of another subsystem and runs
// after nothing. A missing ref throws engine::DataError naming it.
class ServicesInstaller {
public:
    static constexpr std::string_view kName = "services";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene, const ConsentInstall& consent);
};

}  // namespace game::services
