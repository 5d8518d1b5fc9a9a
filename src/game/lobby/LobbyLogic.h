#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::items {
class ItemsFeature;
}
namespace game::wallet {
class CoinsFeature;
class LivesFeature;
}  // namespace game::wallet

namespace game::lobby {

class LobbyFeature;
class TutorialFeature;

// When the lobby shows and how its play button starts a level. At start-up a player with a finished
// level goes to the lobby; one with none plays the first level at once, unless the tutorial runs
// it. The lobby shows exactly in the Lobby state (and hides as soon as a level's items are laid
// out). The play button reads "Continue" when the saved level can be rebuilt, else "Next Level";
// with no life in hand it starts nothing and opens the wallet's get-more-lives offer, which a turn to
// the shop closes (the shop sells what the offer would). The wallet's requests for the shop page
// turn the lobby to it.
class LobbyLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInit();
    void OnLevelStateSet();
    void RefreshStartLevelText();
    void OnStartLevelClicked();
    void StartOrContinue();

    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    LobbyFeature* _lobby = nullptr;
    TutorialFeature* _tutorial = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    wallet::LivesFeature* _lives = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::lobby
