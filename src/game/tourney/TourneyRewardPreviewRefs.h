#pragma once

namespace engine {
class Button;
class Label;
class View;
}  // namespace engine

namespace game::tourney {

// The tourney entry view: the price and the prize on offer, and the three ways to start.
struct TourneyRewardPreviewRefs {
    engine::View* view = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Label* rewardInCoinsText = nullptr;
    engine::Label* tourneyCostText = nullptr;
    engine::Button* startForCoinsBtn = nullptr;
    engine::Button* startForAdBtn = nullptr;
    engine::Button* startForFreeBtn = nullptr;
};

}  // namespace game::tourney
