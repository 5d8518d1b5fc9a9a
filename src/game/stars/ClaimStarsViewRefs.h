#pragma once

namespace engine {
class Button;
class Label;
class View;
}  // namespace engine

namespace game::stars {

// The plain claim view: claim the stars, or triple them for a rewarded ad.
struct ClaimStarsViewRefs {
    engine::Button* claimBtn = nullptr;
    engine::Label* starsCountText = nullptr;
    engine::Button* multiplyBtn = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::stars
