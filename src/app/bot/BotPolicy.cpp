#include "app/bot/BotPolicy.h"

#include "app/bot/GreedyPolicy.h"
#include "app/bot/RandomPolicy.h"

namespace app {

std::optional<std::string> BotPolicy::ChooseButton(const BoardSnapshot& board) {
    // The stars' claim views hold the next level back: decline them once they take the click. A
    // policy that weighs the multiplier overrides this.
    for (const auto& button : board.buttons) {
        if (button.interactable && (button.path == "Canvas/ClaimStarsRoulette/ClaimBtn" ||
                                    button.path == "Canvas/ClaimStars/ClaimBtn")) {
            return button.path;
        }
    }
    return std::nullopt;
}

std::unique_ptr<BotPolicy> BotPolicy::Make(BotPolicyKind kind, uint64_t seed) {
    switch (kind) {
        case BotPolicyKind::Random:
            return std::make_unique<RandomPolicy>(seed);
        case BotPolicyKind::Greedy:
            break;
    }
    return std::make_unique<GreedyPolicy>();
}

}  // namespace app
