#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::levels {

// The level failed view.
struct LevelFailedViewRefs {
    engine::Button* lobbyBtn = nullptr;
    engine::Button* restartBtn = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::levels
