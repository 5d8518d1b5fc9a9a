/*
 * Narrows the board to the candidates whose top shows, lets GreedyPolicy choose on that, then
 * bends the result with random draws and a limit on ads. Each draw advances _state through Next,
 * so the same seed and the same sequence of calls repeat the same play, and an added or reordered
 * draw shifts those after it. _adsWatched and _pressAt carry over between calls until
 * OnLevelStarted clears them for the next level.
 */
#include "app/bot/CasualPolicy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace app {
namespace {

// Keeps the casual draws apart from those of a random policy on the same seed.
constexpr uint64_t kStreamSalt = 0xC2B2AE3D27D4EB4Full;

}  // namespace

CasualPolicy::CasualPolicy(uint64_t seed, CasualSettings settings)
    : _settings(settings), _state(seed ^ kStreamSalt) {}

BoardSnapshot CasualPolicy::Seen(const BoardSnapshot& board) {
    BoardSnapshot seen = board;
    std::erase_if(seen.candidates, [](const BoardSnapshot::Candidate& c) { return !c.topVisible; });
    return seen;
}

std::optional<BoardSnapshot::Candidate> CasualPolicy::ChooseItem(const BoardSnapshot& board) {
    const BoardSnapshot seen = Seen(board);
    auto best = GreedyPolicy::ChooseItem(seen);
    // The draw comes last in the condition: with no best item or at most one free place, no number
    // is used up.
    if (!best || seen.freePlaces <= 1 || Uniform() >= _settings.worseTapRate) {
        return best;
    }
    std::vector<const BoardSnapshot::Candidate*> others;
    for (const auto& candidate : seen.candidates) {
        // Another copy from the best item's group would not be a different choice; if one group is
        // in view, the best stays.
        if (candidate.groupId != best->groupId) {
            others.push_back(&candidate);
        }
    }
    if (others.empty()) {
        return best;
    }
    return *others[static_cast<size_t>(Next() % others.size())];
}

std::optional<double> CasualPolicy::SecondsBeforeTap(const BoardSnapshot& board) {
    const int inView = static_cast<int>(Seen(board).candidates.size());
    // The factor is always positive: at spread 0.3, z = 1 gives about 1.35 times the mean and z =
    // -1 about 0.74.
    return _settings.MeanSecondsBeforeTap(inView) * std::exp(_settings.spread * Normal());
}

std::optional<OfferChoice> CasualPolicy::ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                                     const BoardSnapshot& board) {
    if (offer.topMultiplier && offer.Offers(OfferChoice::Ad) && AdLeft()) {
        return AimAtRoulette(offer);
    }
    if (offer.Offers(OfferChoice::Ad) && AdLeft()) {
        ++_adsWatched;
        return OfferChoice::Ad;
    }
    const int coins = board.SpendableCoins();
    // With 100 spendable coins and a share of 0.5, a price of 50 is paid and 51 is not.
    if (offer.Offers(OfferChoice::Coins) && offer.price && *offer.price <= coins &&
        *offer.price <= _settings.coinsShareForPrice * coins) {
        return OfferChoice::Coins;
    }
    return BotPolicy::ChooseOffer(offer, board);
}

std::optional<OfferChoice> CasualPolicy::AimAtRoulette(const BoardSnapshot::OpenOffer& offer) {
    // Spans several calls: seen on top at 12.0 with a reaction of 0.25 and z = 0, the press lands
    // at the first look from 12.25 on.
    if (!_pressAt) {
        if (offer.multiplier != offer.topMultiplier) {
            return std::nullopt;
        }
        // Seen on the top zone: the finger lands a reaction time later.
        _pressAt = offer.seconds + _settings.reactionSeconds * std::exp(_settings.spread * Normal());
    }
    if (offer.seconds < *_pressAt) {
        return std::nullopt;
    }
    _pressAt.reset();
    ++_adsWatched;
    return OfferChoice::Ad;
}

std::optional<std::string> CasualPolicy::ChooseButton(const BoardSnapshot& board) {
    auto button = GreedyPolicy::ChooseButton(Seen(board));
    // A hint's path passes through uncounted, as only the extra place uses up an ad here.
    if (button && board.extraPlace && *button == board.extraPlace->path) {
        if (!AdLeft()) {
            return std::nullopt;
        }
        ++_adsWatched;
    }
    return button;
}

void CasualPolicy::OnLevelStarted() {
    _adsWatched = 0;
    _pressAt.reset();
}

// Uses two uniform draws per call; the sine value that Box-Muller also offers is dropped.
double CasualPolicy::Normal() {
    // Box-Muller on the policy's own numbers: the same on every platform.
    const double u1 = 1.0 - Uniform();  // in (0, 1]
    const double u2 = Uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

double CasualPolicy::Uniform() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

uint64_t CasualPolicy::Next() {
    // splitmix64, as the random policy draws.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace app
