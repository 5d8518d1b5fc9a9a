#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/ChestLocalData.h"

#include <vector>

namespace game::collect {
class CollectStuffEffectFeature;
}
namespace game::levels {
class LevelCompleteViewFeature;
class LevelsFeature;
}  // namespace game::levels
namespace game::stars {
class StarsFeature;
}

namespace game::progression {

class ChestsFeature;
class RewardViewFeature;

// The lobby's chest views: each shows its chest's shown progress ("{0}/{1}" and the fill), and the
// collect sign once that progress holds a full chest; its button then opens the reward view. When
// the lobby shows after stars were claimed, the stars still owed to the view fly in from the lobby's
// zone after delayBeforeCollectVisualStars, and every landing raises the shown progress. What is
// owed is the real progress less the shown one and less what is already flying or about to fly, so
// a second visit during a flight starts nothing twice. The level complete view's lobby button
// carries a green point while a chest's real progress is full.
class ChestsProgressViewsLogic : public engine::Component {
public:
    // The shown progress still owed to the stars chest: real - shown - in flight - about to fly.
    int StarsOwed() const;
    // Stars about to fly (their wait in the lobby has not ended).
    int StarsScheduled() const { return _starsScheduled; }
    bool NeedToCollectStuff() const { return _needToCollectStuff; }

    // The collect button of a chest: opens the reward view for it when its shown progress is full.
    void ChestProgressBtnClicked(EnumChest chest);
    void Refresh(EnumChest chest);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void OnLevelStateSet();
    void TryGiveStarsOnLobbyShown();
    void LightLobbyButton();

    ChestsFeature* _chests = nullptr;
    RewardViewFeature* _rewardView = nullptr;
    collect::CollectStuffEffectFeature* _collect = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    levels::LevelCompleteViewFeature* _completeView = nullptr;
    stars::StarsFeature* _stars = nullptr;
    bool _needToCollectStuff = false;
    int _starsScheduled = 0;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<engine::Subscription> _buttons;
};

}  // namespace game::progression
