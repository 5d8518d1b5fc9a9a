#pragma once

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game::wallet {

// The top bar's lives counter.
struct LivesViewRefs {
    engine::Button* btn = nullptr;  // opens the get-more-lives offer
    engine::Label* livesLeftText = nullptr;
    engine::Label* livesUnlimitedText = nullptr;
    engine::Label* timeLeftText = nullptr;
};

}  // namespace game::wallet
