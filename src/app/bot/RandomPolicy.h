#pragma once

#include "app/bot/BotPolicy.h"

#include <cstdint>
#include <string>

namespace app {

// Taps any reachable free item, drawn from its own seeded generator so that the game's draws stay
// what they would be with any other policy. An offer it answers with a draw among the answers whose
// buttons take a press, once its no-thanks button has faded in (or after a few looks), so that the
// fade does not leave it only the paid answers to draw from. With no life in hand it opens the
// get-more-lives offer and draws there too. It never uses a hint nor the extra place.
class RandomPolicy : public BotPolicy {
public:
    // Looks at one opening before it draws without its no-thanks button.
    static constexpr int kPatienceLooks = 10;

    explicit RandomPolicy(uint64_t seed) : _state(seed) {}

    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override;
    std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                           const BoardSnapshot& board) override;
    bool AsksForLives(const BoardSnapshot& board) override;

private:
    uint64_t Next();

    uint64_t _state;
    std::string _offerSeen;  // the view of the opening looked at last
    int _looksAtOffer = 0;
};

}  // namespace app
