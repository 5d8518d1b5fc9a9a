#pragma once

#include "app/bot/BoardSnapshot.h"
#include "app/bot/BotPolicyKind.h"
#include "app/bot/CasualSettings.h"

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
    // Asked once an item is chosen on `board`: the game seconds the tap waits (a person finding the
    // item and moving to it), after which the bot taps the item if its top still shows, else looks
    // again; nullopt for a policy that taps at once and then waits the bot's tap interval (this one).
    virtual std::optional<double> SecondsBeforeTap(const BoardSnapshot& board);
    // A level's report begins (before its start and what comes before it).
    virtual void OnLevelStarted() {}
    // The answer to one of the game's offers that holds play (the board's open offers), from the
    // choices its buttons take now; nullopt to look again a tap later. Asked first at every look while
    // one is open, also between levels; the board waits meanwhile. An answer whose button does not
    // take the press is asked again at the next look. This one declines each offer as soon as its
    // no-thanks (or close, or claim) button takes a press.
    virtual std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                                   const BoardSnapshot& board);
    // With no life in hand and a level to start: true to tap the level's start button anyway, which
    // opens the get-more-lives offer, rather than wait on the clock for the next life. This one waits.
    virtual bool AsksForLives(const BoardSnapshot& board);
    // The path of any other button to click (a view the bot does not know to answer, the extra
    // place), or nullopt to leave the UI alone. Asked before ChooseItem at every look, also between
    // levels. This one clicks none.
    virtual std::optional<std::string> ChooseButton(const BoardSnapshot& board);

    // A policy of the kind, for a bot that taps every `secondsPerTap` game seconds (the casual one
    // takes its own time, from `casual`); the seed drives its own choices only, never the game's draws.
    static std::unique_ptr<BotPolicy> Make(BotPolicyKind kind, uint64_t seed, double secondsPerTap,
                                           const CasualSettings& casual = {});
};

}  // namespace app
