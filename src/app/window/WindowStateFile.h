#pragma once

#include "engine/graphics/GameArea.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace game {
class GameSession;
}

namespace app {

// A small picture of the window's game for scripts that drive it from outside (xdotool): whether the
// board is shown, the time scale and who holds it, the level, every item with its id, group, state, whether a
// tap reaches it, and where it shows (drawable pixels and window coordinates, the game area placed in the
// window), the tray's items in order, the buttons on screen (path, whether they take a click, where their
// centre shows), and under "described" what every scene and describable component tells of itself (as in the
// headless dump). Every point a script may click is a window point (the house ad's close and creative
// too), and a button is reachable only when a press at its centre lands on it through the window's own
// hit test, which lets a full-screen ad take the press first.
class WindowStateFile {
public:
    static nlohmann::ordered_json Capture(game::GameSession& session, const engine::GameArea& area,
                                          glm::vec2 pixelRatio, double realTime);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool Write(const std::filesystem::path& file, const nlohmann::ordered_json& state);
};

}  // namespace app
