#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::collect {

struct CollectStuffEffectSettings;

// What the flying rewards are built from: their settings and the UI their destinations are in.
struct CollectInstall {
    const CollectStuffEffectSettings& settings;
    std::string uiFile;  // names the UI document in the errors of missing refs
};

// Installs the flying rewards: the hub CollectStuffEffectFeature with its destinations, bound by
// path in the UI (the top bar's coin and lives counters, the two chests of the lobby, the hint
// button); it handles LevelsFeature.OnInit (the labels start transparent). The subsystems above it
// start flights and turn the landings into their shown values; everything it draws is in the UI it
// binds, so it needs nothing from them. Runs after the board. A missing ref, or an icon template that
// builds nothing, throws engine::DataError naming it.
class CollectInstaller {
public:
    static constexpr std::string_view kName = "collect";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"board"};

    static void Install(engine::Scene& scene, const CollectInstall& in);
};

}  // namespace game::collect
