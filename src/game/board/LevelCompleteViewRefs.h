#pragma once

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class View;
}  // namespace engine

namespace game::levels {

// The level complete view. The tourney buttons, the lobby button's marker and the no-ads button stay
// hidden until the tourney, the chests and the no-ads offer show them.
struct LevelCompleteViewRefs {
    engine::Label* levelCompleteText = nullptr;
    engine::Button* lobbyBtn = nullptr;
    engine::GameObject* lobbyBtnGreenPointObj = nullptr;
    engine::Button* tourneyNotReadyBtn = nullptr;
    engine::Button* tourneyBtn = nullptr;
    engine::Button* nextLevelBtn = nullptr;
    engine::View* view = nullptr;
    engine::Button* noAdsBtn = nullptr;
    engine::Image* noAdsFillImage = nullptr;
};

}  // namespace game::levels
