#include "app/bot/RandomPolicy.h"

namespace app {

std::optional<BoardSnapshot::Candidate> RandomPolicy::ChooseItem(const BoardSnapshot& board) {
    if (board.freePlaces <= 0 || board.candidates.empty()) {
        return std::nullopt;
    }
    return board.candidates[static_cast<size_t>(Next() % board.candidates.size())];
}

std::optional<OfferChoice> RandomPolicy::ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                                     const BoardSnapshot&) {
    if (offer.view != _offerSeen) {
        _offerSeen = offer.view;
        _looksAtOffer = 0;
    }
    ++_looksAtOffer;
    if (offer.choices.empty() || (!offer.Offers(OfferChoice::Declined) && _looksAtOffer < kPatienceLooks)) {
        return std::nullopt;
    }
    _offerSeen.clear();  // answered: the next opening of the same view is looked at anew
    return offer.choices[static_cast<size_t>(Next() % offer.choices.size())];
}

bool RandomPolicy::AsksForLives(const BoardSnapshot&) {
    return true;
}

uint64_t RandomPolicy::Next() {
    // splitmix64: the same numbers on every platform, unlike the std distributions.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace app
