#include "app/bot/BotPolicy.h"

#include "app/bot/GreedyPolicy.h"
#include "app/bot/RandomPolicy.h"

namespace app {

std::optional<std::string> BotPolicy::ChooseButton(const BoardSnapshot&) {
    // No offer exists in the game yet; a policy that meets one overrides this.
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
