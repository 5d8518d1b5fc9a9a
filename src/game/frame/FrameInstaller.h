#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

struct GameData;
class SaveAndLoadDataFeature;

// Installs the game frame: the start-up (GameSceneInitSystem), the UI input system and the game's UI
// (the "game" section of the UI document), and the store hub (SaveAndLoadDataFeature).
//
// Runs first: the start-up loads the record in its Awake, before any other component is enabled, and
// the UI input system takes pointer presses before any logic reads the pointer. The store hub handles
// the application's pause and quit and the runtime's frame end (it saves there: on a pause, a quit,
// and at the end of a frame in which any hub raised its RequestSave); the start-up initialises the
// other hubs on the first frame. Faults of the UI document throw engine::DataError naming the file and the
// node.
class FrameInstaller {
public:
    static constexpr std::string_view kName = "frame";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static SaveAndLoadDataFeature& Install(engine::Scene& scene, const GameData& data);
};

}  // namespace game
