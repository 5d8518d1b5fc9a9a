#pragma once

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game::progression {

// The player level badge on the lobby's main page: its bar's fill and the level's number.
struct PlayerLevelViewRefs {
    engine::Image* fillImage = nullptr;
    engine::Label* levelText = nullptr;
};

}  // namespace game::progression
