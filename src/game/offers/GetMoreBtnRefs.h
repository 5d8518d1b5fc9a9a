#pragma once

#include <string>

namespace engine {
class Button;
class Label;
class Scene;
}  // namespace engine

namespace game::offers {

// The buy button every "get more" offer shows twice, once for an ad and once for coins: the
// time-is-up, get-more-lives and get-more-hints offers all build their buttons from it.
struct GetMoreBtnRefs {
    engine::Button* btn = nullptr;
    engine::Label* costText = nullptr;    // the price; empty on the ad button
    engine::Label* rewardText = nullptr;  // what the button gives

    enum class Pay { Ad, Coins };
    // Binds the button at `path` with the parts every offer's button of that kind shows: the reward
    // ("RewardText"), and the AD badge ("AdIcon") on an ad button, the coin ("CoinIcon") beside the
    // price ("CostText") on a coins button. A missing part throws engine::DataError naming it, so the
    // offers cannot drift apart.
    static GetMoreBtnRefs Bind(const engine::Scene& scene, const std::string& path, const std::string& file,
                               Pay pay);
};

}  // namespace game::offers
