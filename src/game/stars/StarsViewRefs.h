#pragma once

#include <vector>

namespace engine {
class Label;
class Transform;
class View;
}  // namespace engine

namespace game::stars {

// The stars counter: the level number, the stars gathered, and the path the flying stars take from
// the board to the icon.
struct StarsViewRefs {
    engine::Transform* icon = nullptr;  // bounces when a star lands
    engine::Label* levelText = nullptr;
    engine::Transform* starsParent = nullptr;   // holds the flying stars
    std::vector<engine::Transform*> starsPath;  // from the start to the icon
    engine::Label* starsText = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::stars
