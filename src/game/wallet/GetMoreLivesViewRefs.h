#pragma once

#include "game/offers/GetMoreBtnRefs.h"

namespace engine {
class Button;
class Label;
class View;
}  // namespace engine

namespace game::wallet {

// The get-more-lives offer: lives for a rewarded ad or for coins, with the lives held and the time to
// the next one.
struct GetMoreLivesViewRefs {
    engine::Button* closeBtn = nullptr;
    offers::GetMoreBtnRefs getMoreBtnByAds;       // no price: its costText stays null
    offers::GetMoreBtnRefs getMoreBtnByPurchase;  // lives for livesCost coins
    engine::Label* livesLeftCountText = nullptr;
    engine::Label* timeLeftForNextLifeText = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::wallet
