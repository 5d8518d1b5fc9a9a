#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/ChestLocalData.h"

#include <vector>

namespace game::hints {
class HintsFeature;
}
namespace game::stars {
class StarsFeature;
}
namespace game::wallet {
class CoinsFeature;
class LivesFeature;
}  // namespace game::wallet

namespace game::progression {

class ChestsFeature;
class PlayerLevelFeature;

// Carries out the chests' requests and feeds them: every change is clamped at 0 and reports the
// delta it applied (nothing when it applied none); the shown progress never passes the real one. The
// stars of a completed level fill the stars chest as they are claimed; every player level gained
// adds 1 to the levels chest. A chest's reward pays each
// part above 0 (coins to the real balance only, for the chest's reason; lives through their request;
// hints to both counts), then takes one chest's worth off the progress and off the shown progress,
// keeping any surplus.
class ChestsLogic : public engine::Component {
public:
    // new = max(old + delta, 0), no change raises nothing; the applied delta is returned.
    int ChangeProgress(EnumChest chest, int delta);
    // As ChangeProgress, held at most at the real progress as well.
    int ChangeVisualProgress(EnumChest chest, int delta);
    void GiveReward(EnumChest chest);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ChestsFeature* _chests = nullptr;
    stars::StarsFeature* _stars = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    wallet::LivesFeature* _lives = nullptr;
    hints::HintsFeature* _hints = nullptr;
    PlayerLevelFeature* _playerLevel = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::progression
