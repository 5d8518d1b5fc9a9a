#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class SceneLoader;
}  // namespace engine

namespace game {

class LoaderFeature;
struct GameData;
struct LoaderSettings;

// Composes the loader scene: the UI input system, the loader's canvas (the "loader" section of
// ui.json) and the loader with its keep-alive marker.
class LoaderScene {
public:
    static constexpr const char* kName = "Loader";
    static constexpr const char* kUiFile = "ui.json";

    // From the loaded game data (its loader settings and UI document).
    static LoaderFeature& Build(engine::Scene& scene, const GameData& data, engine::SceneLoader* loader);
    static LoaderFeature& Build(engine::Scene& scene, const LoaderSettings& settings,
                                const nlohmann::json& ui, engine::SceneLoader* loader);
};

}  // namespace game
