#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::connectivity {

// The no-internet popup: a message and a close button over its own shade.
struct NoInternetConnectionViewRefs {
    engine::Button* closeBtn = nullptr;
    engine::View* shade = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::connectivity
