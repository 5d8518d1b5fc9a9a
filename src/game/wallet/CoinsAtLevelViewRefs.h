#pragma once

namespace engine {
class Label;
class View;
}  // namespace engine

namespace game::wallet {

// The coin counter shown during a level while an offer is open.
struct CoinsAtLevelViewRefs {
    engine::Label* coinsAmountText = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::wallet
