/*
 * Answers questions about one captured board by counting in its own lists on each call, so the
 * answers follow the fields as they stand. Three of a group make a match, here and in the tests
 * built on it.
 */
#include "app/bot/BoardSnapshot.h"

#include <algorithm>
#include <map>

namespace app {

bool BoardSnapshot::OpenOffer::Offers(OfferChoice choice) const {
    return std::find(choices.begin(), choices.end(), choice) != choices.end();
}

int BoardSnapshot::InTray(int groupId) const {
    return static_cast<int>(std::count(trayGroups.begin(), trayGroups.end(), groupId));
}

int BoardSnapshot::Reachable(int groupId) const {
    return static_cast<int>(std::count_if(candidates.begin(), candidates.end(),
                                          [groupId](const Candidate& c) { return c.groupId == groupId; }));
}

int BoardSnapshot::ItemsInBox() const {
    // Tray items are part of itemsLeft: 20 left with 3 in the tray gives 17.
    return std::max(0, itemsLeft - static_cast<int>(trayGroups.size()));
}

int BoardSnapshot::SpendableCoins() const {
    return std::min(coins, coinsShown);
}

bool BoardSnapshot::MatchPending() const {
    std::map<int, int> counts;
    for (int group : trayGroups) {
        if (++counts[group] >= 3) {
            return true;
        }
    }
    return false;
}

bool BoardSnapshot::MatchInReach() const {
    // The 1 is the candidate itself, so two of its group must already lie in the tray.
    return std::any_of(candidates.begin(), candidates.end(),
                       [this](const Candidate& c) { return InTray(c.groupId) + 1 >= 3; });
}

bool BoardSnapshot::ExtraPlaceWanted() const {
    return extraPlace && freePlaces == 1 && !MatchPending() && !MatchInReach();
}

}  // namespace app
