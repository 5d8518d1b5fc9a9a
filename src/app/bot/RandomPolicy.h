#pragma once

#include "app/bot/BotPolicy.h"

#include <cstdint>

namespace app {

// Taps any reachable free item, drawn from its own seeded generator so that the game's draws stay
// what they would be with any other policy. It declines every offer and never watches an ad.
class RandomPolicy : public BotPolicy {
public:
    explicit RandomPolicy(uint64_t seed) : _state(seed) {}

    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override;

private:
    uint64_t Next();

    uint64_t _state;
};

}  // namespace app
