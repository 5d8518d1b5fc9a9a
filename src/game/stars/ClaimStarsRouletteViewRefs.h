#pragma once

namespace engine {
class Button;
class Label;
class Transform;
class View;
}  // namespace engine

namespace game::stars {

// The claim roulette: a swinging arrow over five zones picks the multiplier a rewarded ad pays.
struct ClaimStarsRouletteViewRefs {
    engine::View* view = nullptr;
    engine::Button* claimBtn = nullptr;  // the decline button, labelled by noThanksText
    engine::Label* starsCountText = nullptr;
    engine::Button* multiplyBtn = nullptr;
    engine::Transform* arrowTransformToRotate = nullptr;  // turned about its local z axis
    engine::Label* multiplyBtnText = nullptr;
    engine::Label* noThanksText = nullptr;
};

}  // namespace game::stars
