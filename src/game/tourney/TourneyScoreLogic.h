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

namespace game::tourney {

class PlayersCountriesLogic;
class TourneyFeature;

// Scores one point for the side that made each announced match, in classic levels too, then tells the
// board the point was counted and whether the opponent is ahead (the board's completion check). At a
// tourney level's start it resets both scores, names the opponent (name and country from one
// choice) and shows the score view, which shows both names, flags and scores until the state leaves
// Running. At the start-up it sets the player's country.
class TourneyScoreLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountMatch();
    void TryShow();
    void TryHide();
    void RefreshView();

    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    TourneyFeature* _tourney = nullptr;
    const PlayersCountriesLogic* _countries = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
