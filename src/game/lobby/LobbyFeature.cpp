/*
 * Holds the lobby's page state and announces its changes.
 */
#include "game/lobby/LobbyFeature.h"

#include <algorithm>

namespace game::lobby {

LobbyFeature::LobbyFeature(LobbySettings settings_, BottomMenuViewRefs bottomMenu, LobbyRefs lobby,
                           TopMenuViewRefs topMenu)
    : settings(std::move(settings_)),
      bottomMenuViewRefs(std::move(bottomMenu)),
      lobbyRefs(std::move(lobby)),
      topMenuViewRefs(topMenu) {}

void LobbyFeature::SetPage(EnumLobbyPage page) {
    // Going from MainMenu to Shop leaves prevPage at MainMenu. The event comes last so that its
    // handlers see both fields updated.
    prevPage = currentPage;
    currentPage = page;
    OnPageSet.Raise();
}

int LobbyFeature::PageIndex(EnumLobbyPage page) const {
    const auto& order = settings.pagesOrder;
    const auto it = std::find(order.begin(), order.end(), page);
    // For an order of Shop, MainMenu, asking for MainMenu gives 1 and for Leaderboard -1.
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace game::lobby
