#pragma once

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game::offers {

// The buy button every "get more" offer shows twice, once for an ad and once for coins: the
// time-is-up, get-more-lives and get-more-hints offers all build their buttons from it.
struct GetMoreBtnRefs {
    engine::Button* btn = nullptr;
    engine::Label* costText = nullptr;    // the price; empty on the ad button
    engine::Label* rewardText = nullptr;  // what the button gives
};

}  // namespace game::offers
