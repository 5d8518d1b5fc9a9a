#pragma once

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
class View;
}  // namespace engine

namespace game {

// The loader's view: the bar's rectangle, its width at no progress and at full progress, the view.
struct LoaderViewRefs {
    engine::RectTransform* progressRect = nullptr;
    glm::vec2 progressWidthRange{0.0f, 1.0f};
    engine::View* view = nullptr;
};

}  // namespace game
