#include "app/bot/GreedyPolicy.h"

#include "app/bot/LevelReport.h"

#include <tuple>

namespace app {

// Better ranks compare greater; the fields in order of importance.
struct GreedyPolicy::Rank {
    bool completesMatch = false;
    int inTray = 0;
    int reachableCopies = 0;
    int lowerId = 0;  // minus the item id

    auto Key() const { return std::tie(completesMatch, inTray, reachableCopies, lowerId); }
    bool operator<(const Rank& other) const { return Key() < other.Key(); }
};

const BoardSnapshot::Candidate* GreedyPolicy::Best(const BoardSnapshot& board, Rank* rank) {
    const BoardSnapshot::Candidate* best = nullptr;
    Rank bestRank;
    for (const auto& candidate : board.candidates) {
        const Rank r = RankOf(board, candidate);
        if (!best || bestRank < r) {
            best = &candidate;
            bestRank = r;
        }
    }
    if (rank) {
        *rank = bestRank;
    }
    return best;
}

std::optional<BoardSnapshot::Candidate> GreedyPolicy::ChooseItem(const BoardSnapshot& board) {
    if (board.freePlaces <= 0) {
        return std::nullopt;
    }
    Rank bestRank;
    const BoardSnapshot::Candidate* best = Best(board, &bestRank);
    if (!best) {
        return std::nullopt;
    }
    // Only moves that fill the last place with no match are left: while the heap still moves it
    // may turn up the item that completes one. A heap that never comes to rest must not stop play.
    if (!bestRank.completesMatch && board.freePlaces == 1 && board.heapMoving &&
        _looksWaited < _patienceLooks) {
        ++_looksWaited;
        return std::nullopt;
    }
    _looksWaited = 0;
    return *best;
}

bool GreedyPolicy::HintWanted(const BoardSnapshot& board) {
    if (board.freePlaces <= 0 || board.MatchPending()) {
        return false;
    }
    Rank bestRank;
    if (!Best(board, &bestRank)) {
        return board.ItemsInBox() > 0;
    }
    return board.freePlaces == 1 && !bestRank.completesMatch;
}

std::optional<std::string> GreedyPolicy::ChooseHint(const BoardSnapshot& board) {
    if (!board.hint || !HintWanted(board)) {
        _hintPressedOn.reset();
        return std::nullopt;
    }
    const BoardSnapshot::HintButton& hint = *board.hint;
    if (!hint.takesPress || hint.shownCount <= 0) {
        return std::nullopt;
    }
    auto on = std::make_pair(board.trayGroups, hint.shownCount);
    if (_hintPressedOn == on) {
        return std::nullopt;
    }
    _hintPressedOn = std::move(on);
    return hint.path;
}

std::optional<std::string> GreedyPolicy::ChooseButton(const BoardSnapshot& board) {
    if (auto hint = ChooseHint(board)) {
        return hint;
    }
    if (!board.ExtraPlaceWanted()) {
        _extraPlaceAsked = false;
        return std::nullopt;
    }
    if (_extraPlaceAsked || !board.extraPlace->interactable) {
        return std::nullopt;
    }
    _extraPlaceAsked = true;
    return board.extraPlace->path;
}

bool GreedyPolicy::WorthCoins(const BoardSnapshot::OpenOffer& offer, const BoardSnapshot& board) const {
    if (!offer.price || board.SpendableCoins() < *offer.price) {
        return false;
    }
    if (offer.name != std::string_view(LevelReport::kTimeIsUp)) {
        return true;
    }
    // Bought seconds the level cannot be finished in would be coins thrown away.
    const double needed = board.ItemsInBox() * _secondsPerTap + kEndSeconds;
    return offer.reward && needed <= *offer.reward;
}

std::optional<OfferChoice> GreedyPolicy::ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                                     const BoardSnapshot& board) {
    if (offer.Offers(OfferChoice::Ad)) {
        // The roulette's arrow swings: the ad pays the multiplier it stops on, so the press waits for
        // the top one.
        if (offer.topMultiplier && offer.multiplier != offer.topMultiplier) {
            return std::nullopt;
        }
        return OfferChoice::Ad;
    }
    if (offer.Offers(OfferChoice::Coins) && WorthCoins(offer, board)) {
        return OfferChoice::Coins;
    }
    return BotPolicy::ChooseOffer(offer, board);
}

bool GreedyPolicy::AsksForLives(const BoardSnapshot&) {
    // Whether an ad is ready or the coins cover the lives only the offer tells: it is opened, and
    // closed again when it has nothing the player can pay.
    return true;
}

GreedyPolicy::Rank GreedyPolicy::RankOf(const BoardSnapshot& board,
                                        const BoardSnapshot::Candidate& candidate) {
    Rank rank;
    rank.inTray = board.InTray(candidate.groupId);
    rank.completesMatch = rank.inTray + 1 >= 3;
    rank.reachableCopies = board.Reachable(candidate.groupId);
    rank.lowerId = -candidate.itemId;
    return rank;
}

}  // namespace app
