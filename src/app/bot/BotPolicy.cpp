/*
 * Holds the answers a policy gives when it does not override them, and the factory that picks the
 * policy. The defaults decline offers, add no wait before a tap, wait for lives and click no other
 * button.
 */
#include "app/bot/BotPolicy.h"

#include "app/bot/CasualPolicy.h"
#include "app/bot/GreedyPolicy.h"
#include "app/bot/RandomPolicy.h"

namespace app {

std::optional<OfferChoice> BotPolicy::ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                                  const BoardSnapshot&) {
    if (offer.Offers(OfferChoice::Declined)) {
        return OfferChoice::Declined;
    }
    return std::nullopt;
}

std::optional<double> BotPolicy::SecondsBeforeTap(const BoardSnapshot&) {
    return std::nullopt;
}

bool BotPolicy::AsksForLives(const BoardSnapshot&) {
    return false;
}

std::optional<std::string> BotPolicy::ChooseButton(const BoardSnapshot&) {
    return std::nullopt;
}

std::unique_ptr<BotPolicy> BotPolicy::Make(BotPolicyKind kind, uint64_t seed, double secondsPerTap,
                                           const CasualSettings& casual) {
    switch (kind) {
        case BotPolicyKind::Casual:
            return std::make_unique<CasualPolicy>(seed, casual);
        case BotPolicyKind::Random:
            return std::make_unique<RandomPolicy>(seed);
        case BotPolicyKind::Greedy:
            // Greedy leaves the switch for the return below, which also gives a value outside the
            // enum a policy. Only the greedy policy is handed secondsPerTap.
            break;
    }
    return std::make_unique<GreedyPolicy>(secondsPerTap);
}

}  // namespace app
