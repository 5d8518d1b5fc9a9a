#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/lobby/EnumLobbyPage.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::lobby {

class LobbyFeature;

// The bottom menu: selects the main menu at start-up, shows in the Lobby state only, turns to a
// button's page when it is tapped, and redraws on show and on every SetPage: the selected page's
// button shows its bold icon and its text (the bold icon punches, in real time, on every redraw after
// the first), the others their normal icon. The exclamation marks stay hidden until the shop raises
// them.
class BottomMenuViewLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void Redraw();

    levels::LevelsFeature* _levels = nullptr;
    LobbyFeature* _lobby = nullptr;
    EnumLobbyPage _lastPage = EnumLobbyPage::None;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::lobby
