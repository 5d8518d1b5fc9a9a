#pragma once

#include "game/offers/GetMoreBtnRefs.h"

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::clock {

// The time-is-up offer: seconds for a rewarded ad or for coins, and a close button that gives up the
// level.
struct TimeIsUpViewRefs {
    engine::Button* closeBtn = nullptr;
    offers::GetMoreBtnRefs getMoreBtnByAd;  // its costText stays unbound: an ad has no price
    offers::GetMoreBtnRefs getMoreBtnByPurchase;
    engine::View* view = nullptr;
};

}  // namespace game::clock
