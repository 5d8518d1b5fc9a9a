#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class DataFiles;
}  // namespace engine

namespace game {

class LoaderFeature;
class SceneLoader;
struct GameData;
struct LoaderSettings;

// Composes the loader scene: the UI input system, the loader's canvas (the "loader" section of
// ui.json) and the loader with its keep-alive marker.
class LoaderScene {
public:
    static constexpr const char* kName = "Loader";
    static constexpr const char* kUiFile = "ui.json";

    // Loads loader.json and ui.json from the data files; throws engine::DataError on a fault.
    static LoaderFeature& Build(engine::Scene& scene, const engine::DataFiles& files, SceneLoader* loader);
    // From the loaded game data (its loader settings and UI document).
    static LoaderFeature& Build(engine::Scene& scene, const GameData& data, SceneLoader* loader);
    static LoaderFeature& Build(engine::Scene& scene, const LoaderSettings& settings,
                                const nlohmann::json& ui, SceneLoader* loader);
};

}  // namespace game
