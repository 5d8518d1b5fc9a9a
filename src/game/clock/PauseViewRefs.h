#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::clock {

// The pause view: resume, lobby and restart, and three switches of two buttons each, of which one
// is shown (music, sounds, vibration).
struct PauseViewRefs {
    engine::Button* closeBtn = nullptr;
    engine::Button* lobbyBtn = nullptr;
    engine::Button* restartBtn = nullptr;
    engine::View* view = nullptr;
    engine::Button* musicBtnOn = nullptr;
    engine::Button* musicBtnOff = nullptr;
    engine::Button* soundsBtnOn = nullptr;
    engine::Button* soundsBtnOff = nullptr;
    engine::Button* vibrationsBtnOn = nullptr;
    engine::Button* vibrationsBtnOff = nullptr;
};

}  // namespace game::clock
