#pragma once

#include "game/collect/EnumStuff.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class View;
}  // namespace engine

namespace game::progression {

// One row of the opened chest's rewards: its "+N" label and the kind it shows (CoinsAtLobby coins,
// Lives lives, Hints hints).
struct RewardStuffRefs {
    engine::Label* countText = nullptr;
    collect::EnumStuff stuff = collect::EnumStuff::None;
};

// The full-screen reward view: the closed chest over the opened one, the open button, the reward
// rows and the claim button, each button in a view of its own.
struct RewardViewRefs {
    engine::View* view = nullptr;
    engine::Button* openBtn = nullptr;
    engine::View* openBtnView = nullptr;
    engine::Image* closedChest = nullptr;
    engine::Image* openedChest = nullptr;
    engine::View* rewardStuffView = nullptr;
    std::vector<RewardStuffRefs> rewardStuffs;
    engine::Button* claimButton = nullptr;
    engine::View* claimBtnView = nullptr;
};

}  // namespace game::progression
