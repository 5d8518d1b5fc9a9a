#pragma once

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game::wallet {

// The top bar's coin counter. The game's UI is one canvas drawn in tree order, so the counter's
// drawing layer `canvas` is its panel, which moves between its place in the top bar and
// `raisedLayer`, a layer of the same rect above the offers. `coinsAddedText` is where the collect
// effect's amount label returns to.
struct CoinsViewRefs {
    engine::Button* btn = nullptr;  // the plus button: opens the shop page
    engine::GameObject* canvas = nullptr;
    engine::GameObject* raisedLayer = nullptr;
    engine::Label* coinsAddedText = nullptr;
    engine::Label* coinsCountText = nullptr;
};

}  // namespace game::wallet
