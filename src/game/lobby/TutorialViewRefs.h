#pragma once

namespace engine {
class Image;
class RectTransform;
class View;
}  // namespace engine

namespace game::lobby {

// The tutorial overlay: the hand and the pointer images, the point the hand glides to, the view shown
// and hidden, and the rect screen points are mapped onto.
struct TutorialViewRefs {
    engine::Image* handImage = nullptr;
    engine::Image* pointerImage = nullptr;
    engine::RectTransform* holeCenter = nullptr;
    engine::View* view = nullptr;
    engine::RectTransform* viewRect = nullptr;
};

}  // namespace game::lobby
