#pragma once

namespace engine {
class Button;
class Canvas;
class Label;
}  // namespace engine

namespace game::wallet {

// The top bar's coin counter. `canvas` is the layer it draws in (null while it shares the game's
// canvas); `coinsAddedText` is where the collect effect's amount label returns to.
struct CoinsViewRefs {
    engine::Button* btn = nullptr;  // the plus button: opens the shop page
    engine::Canvas* canvas = nullptr;
    engine::Label* coinsAddedText = nullptr;
    engine::Label* coinsCountText = nullptr;
};

}  // namespace game::wallet
