#pragma once

#include "game/offers/GetMoreBtnRefs.h"

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::hints {

// The get-more-hints offer: an ad button, a coin button and a close button over its own shade.
struct GetMoreHintsViewRefs {
    engine::Button* closeBtn = nullptr;
    offers::GetMoreBtnRefs getMoreBtnByAd;
    offers::GetMoreBtnRefs getMoreBtnByPurchase;
    engine::View* shade = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::hints
