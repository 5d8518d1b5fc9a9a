#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::clock {

// The pause button on the board: the button pressed and the view shown and hidden with it.
struct PauseBtnViewRefs {
    engine::Button* btn = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::clock
