#include "app/bot/GreedyPolicy.h"

#include <map>
#include <tuple>

namespace app {

// Better ranks compare greater; the fields in order of importance.
struct GreedyPolicy::Rank {
    bool completesMatch = false;
    bool keepsAFreePlace = false;
    bool keepsAWayOut = false;
    int inTray = 0;
    int reachableCopies = 0;
    int lowerId = 0;  // minus the item id

    auto Key() const {
        return std::tie(completesMatch, keepsAFreePlace, keepsAWayOut, inTray, reachableCopies, lowerId);
    }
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
    if (!bestRank.keepsAFreePlace && board.heapMoving) {
        return std::nullopt;  // the heap may still turn up the item that completes a match
    }
    return *best;
}

GreedyPolicy::Rank GreedyPolicy::RankOf(const BoardSnapshot& board,
                                        const BoardSnapshot::Candidate& candidate) {
    Rank rank;
    rank.inTray = board.InTray(candidate.groupId);
    rank.completesMatch = rank.inTray + 1 >= 3;
    rank.keepsAFreePlace = rank.completesMatch || board.freePlaces > 1;
    rank.keepsAWayOut = rank.completesMatch || LeavesAMatchInReach(board, candidate);
    rank.reachableCopies = board.Reachable(candidate.groupId);
    rank.lowerId = -candidate.itemId;
    return rank;
}

bool GreedyPolicy::LeavesAMatchInReach(const BoardSnapshot& board,
                                       const BoardSnapshot::Candidate& candidate) {
    const int placesLeft = board.freePlaces - 1;
    // Two places or more left after this item: there is room to build a match later.
    if (placesLeft >= 2) {
        return true;
    }
    if (placesLeft <= 0) {
        return false;
    }
    // One place left: it is safe only if some pair in the tray can then be completed by an item in reach.
    std::map<int, int> inTray;
    for (int group : board.trayGroups) {
        ++inTray[group];
    }
    ++inTray[candidate.groupId];
    for (const auto& other : board.candidates) {
        if (other.itemId != candidate.itemId && inTray[other.groupId] == 2) {
            return true;
        }
    }
    return false;
}

}  // namespace app
