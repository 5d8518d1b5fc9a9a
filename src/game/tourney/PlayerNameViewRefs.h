#pragma once

namespace engine {
class Button;
class CountryFlag;
class TextInput;
class View;
}  // namespace engine

namespace game::tourney {

// The player-name prompt: a one-line input beside the player's flag and three ways to close it, over
// the common shade.
struct PlayerNameViewRefs {
    engine::View* view = nullptr;
    engine::View* shade = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::TextInput* inputField = nullptr;
    engine::CountryFlag* flag = nullptr;
};

}  // namespace game::tourney
