#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace game::collect {
class CollectStuffEffectFeature;
}
namespace game::levels {
class LevelsFeature;
}
namespace game::stars {
class StarsFeature;
}

namespace game::progression {

class ChestsFeature;
class PlayerLevelFeature;

// The player level badge of the lobby: "level + 1" over a bar filled by the stars chest's shown
// progress. At start-up the shown values are set to the real ones and, on the first start of
// another version of the game (an update or a downgrade; a start without a loaded record is
// none), the experience is cleared, the unfinished classic level is dropped (its description and
// its tray, at no cost in lives, so play reads "Next Level") and the level's stars are cleared
// without an event; level, chests, coins, lives and hints stay. In the lobby the badge counts up
// to the real level: after addExperienceDelay game seconds, one level per experienceFillSpeed,
// each raising OnPlayerExperienceBarFilled and sending a levels icon to the levels chest while its
// shown progress (with the icons already flying) lags behind. One count-up runs at a time; it
// stops when the lobby is left and goes on at the next visit.
class PlayerLevelViewLogic : public engine::Component {
public:
    // Answers whether this start is the first of another version of the game.
    explicit PlayerLevelViewLogic(std::function<bool()> updatedSinceLastRun);

    void InitView();
    void UpdateExperienceView();
    // The bar's fill amount for the stars chest's shown progress.
    float FillAmount() const;
    bool CountingUp() const { return _countingUp; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void DiscardForNewVersion();
    void OnLevelStateSet();
    void CountUpNext();
    void CountOneLevel();

    std::function<bool()> _updatedSinceLastRun;
    PlayerLevelFeature* _playerLevel = nullptr;
    ChestsFeature* _chests = nullptr;
    collect::CollectStuffEffectFeature* _collect = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    stars::StarsFeature* _stars = nullptr;
    bool _countingUp = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::progression
