#pragma once

namespace engine {
class View;
class Button;
class Label;
}  // namespace engine

namespace game::levels {

// The tray-full offer: clear the tray for an ad or for coins, or give the level up.
struct NoFreePlacesViewRefs {
    engine::View* view = nullptr;
    engine::Button* continueForAdBtn = nullptr;
    engine::Button* continueForCoinsBtn = nullptr;
    engine::Button* noThanksBtn = nullptr;
    engine::Label* noThanksText = nullptr;
    // The price on the coins button, written at every show.
    engine::Label* priceText = nullptr;
};

}  // namespace game::levels
