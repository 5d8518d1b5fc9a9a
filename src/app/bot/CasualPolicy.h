#pragma once

#include "app/bot/CasualSettings.h"
#include "app/bot/GreedyPolicy.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Plays like a person who is new to the game. It sees only the items whose top shows (not an edge
// between others) and among them plays as greedy does, but takes its time: before each tap it spends
// a person's search and reaction time, drawn per tap and growing with the items in view, and now and
// then it taps another item than the best (never into the last free place, which a person watches).
// Offers it answers by simple rules: a rewarded ad while it has watched fewer than its settings allow
// in this level (the extra place's and the roulette's count too), else coins when it holds them and
// the price is at most its share of them, else no thanks. At the roulette it presses multiply a
// person's reaction time after it saw the arrow on the top multiplier, wherever the arrow is by then.
// Its draws come from its own generator, seeded by the run's seed, never from the game's streams.
class CasualPolicy : public GreedyPolicy {
public:
    CasualPolicy(uint64_t seed, CasualSettings settings);

    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override;
    std::optional<double> SecondsBeforeTap(const BoardSnapshot& board) override;
    std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                           const BoardSnapshot& board) override;
    std::optional<std::string> ChooseButton(const BoardSnapshot& board) override;
    void OnLevelStarted() override;

    // The board as this person sees it: only the candidates whose top shows.
    static BoardSnapshot Seen(const BoardSnapshot& board);
    int AdsWatched() const { return _adsWatched; }

private:
    std::optional<OfferChoice> AimAtRoulette(const BoardSnapshot::OpenOffer& offer);
    bool AdLeft() const { return _adsWatched < _settings.adsPerLevel; }
    // A standard normal draw and a uniform one in [0, 1).
    double Normal();
    double Uniform();
    uint64_t Next();

    CasualSettings _settings;
    uint64_t _state;
    int _adsWatched = 0;  // in this level
    // The game time at which the roulette's press lands, once the arrow was seen on the top zone.
    std::optional<double> _pressAt;
};

}  // namespace app
