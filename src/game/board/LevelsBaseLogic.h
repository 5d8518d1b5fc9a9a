#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::items {
class ItemsFeature;
}

namespace game::levels {

class LevelsFeature;

// The generic level flow: collects the tray places at start-up, completes or fails a level once its
// board is cleared, and closes the tray's extra place and shows its button as each level starts
// (the ads, above the level, run the button's rewarded ad and open the place).
class LevelsBaseLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectPlaces();
    // On a counted match point: a cleared board ends the running level one second later, lost in a
    // tourney when the opponent is ahead.
    void CheckCompletion(bool opponentAhead);
    void CompleteLevel();
    void FailLevel();
    void OnLevelStarted();

    LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    // Boards set so far; a completion pending from an earlier board is dropped.
    int _levelStarts = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
