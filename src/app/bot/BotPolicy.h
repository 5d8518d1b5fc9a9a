#pragma once

#include "app/bot/BoardSnapshot.h"
#include "app/bot/BotPolicyKind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

// How the bot decides, one look at the board at a time. A policy sees only what a player sees and
// acts only as a player can: by tapping a reachable item, or by clicking a button of a shown offer.
class BotPolicy {
public:
    virtual ~BotPolicy() = default;

    // The item to tap now, or nullopt to wait and look again.
    virtual std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) = 0;
    // The path of a button to click (an offer to take or close), or nullopt to leave the UI alone.
    // Asked before ChooseItem at every look, also between levels.
    virtual std::optional<std::string> ChooseButton(const BoardSnapshot& board);

    // A policy of the kind; the seed drives its own choices only, never the game's draws.
    static std::unique_ptr<BotPolicy> Make(BotPolicyKind kind, uint64_t seed);
};

}  // namespace app
