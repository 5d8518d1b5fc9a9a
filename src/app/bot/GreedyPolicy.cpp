#include "app/bot/GreedyPolicy.h"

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

std::optional<BoardSnapshot::Candidate> GreedyPolicy::ChooseItem(const BoardSnapshot& board) {
    if (board.freePlaces <= 0 || board.candidates.empty()) {
        return std::nullopt;
    }
    const BoardSnapshot::Candidate* best = nullptr;
    Rank bestRank;
    for (const auto& candidate : board.candidates) {
        const Rank rank = RankOf(board, candidate);
        if (!best || bestRank < rank) {
            best = &candidate;
            bestRank = rank;
        }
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

std::optional<std::string> GreedyPolicy::ChooseButton(const BoardSnapshot& board) {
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
