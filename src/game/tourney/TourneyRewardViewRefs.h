#pragma once

namespace engine {
class Button;
class Label;
class View;
}  // namespace engine

namespace game::tourney {

// The prize view of a won tourney.
struct TourneyRewardViewRefs {
    engine::View* view = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Label* rewardInCoinsText = nullptr;
    engine::Button* getBtn = nullptr;
};

}  // namespace game::tourney
