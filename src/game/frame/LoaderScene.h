#pragma once

#include "game/frame/LoaderSettings.h"

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class DataFiles;
class SceneLoader;
}  // namespace engine

namespace game {

class LoaderFeature;

// Composes the loader scene: the UI input system, the loader's canvas (the "loader" section of
// ui.json) and the loader with its keep-alive marker.
class LoaderScene {
public:
    static constexpr const char* kName = "Loader";
    static constexpr const char* kUiFile = "ui.json";

    // What the loader scene is built from, read before anything starts.
    struct Data {
        LoaderSettings settings;
        nlohmann::json ui;
    };

    // Loads loader.json and ui.json from the data files; throws engine::DataError on a fault.
    static Data Load(const engine::DataFiles& files);
    static LoaderFeature& Build(engine::Scene& scene, const engine::DataFiles& files,
                                engine::SceneLoader* loader);
    static LoaderFeature& Build(engine::Scene& scene, const LoaderSettings& settings,
                                const nlohmann::json& ui, engine::SceneLoader* loader);
};

}  // namespace game
