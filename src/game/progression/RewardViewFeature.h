#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/progression/ChestLocalData.h"
#include "game/progression/RewardViewRefs.h"
#include "game/progression/RewardViewSettings.h"

#include <vector>

namespace engine {
class ParticleEffect;
}
namespace game::collect {
class CollectStuffEffectFeature;
}
namespace game::wallet {
class CoinsFeature;
class LivesFeature;
}  // namespace game::wallet

namespace game::progression {

class ChestsFeature;
struct ChestSettings;

// The opening of a full chest, full screen over the lobby: the closed chest and an open button. Open
// grants the chest's reward at once (OnGiveReward), shakes the chest, cross-fades it to the opened
// one as the shake ends, bursts, shows the reward rows and, 1.5 s later, the claim button; claim
// closes the view and flies the coins and lives to their counters (hints were shown at once). It is
// also where every landing of flying coins (CoinsAtLobby) and lives (Lives) raises the shown
// counters, whoever started the flight. A Show while shown does nothing; an open that finds the
// chest's real progress short of a full chest grants nothing and closes the view; a claim counts
// only after this showing's opening, and once.
class RewardViewFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"rewardView": shown or not, the flags, the chest opened and what its claim flies.
    void Describe(engine::FieldVisitor& visitor) const override;

    RewardViewFeature(RewardViewSettings settings, RewardViewRefs refs,
                      std::vector<engine::ParticleEffect*> burst);

    RewardViewSettings settings;
    RewardViewRefs rewardView;
    std::vector<engine::ParticleEffect*> coinsBurst;

    // The chest burst open (the rows show).
    engine::Event<> OnChestExploded;

    // Opens the view for ChestsFeature::chestToOpen.
    void Show();
    void OpenChest();
    void ClaimReward();
    bool IsShown() const { return _shown; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();
    void ShowRows(const ChestSettings& row);
    void Burst();

    ChestsFeature* _chests = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    wallet::LivesFeature* _lives = nullptr;
    collect::CollectStuffEffectFeature* _collect = nullptr;
    bool _shown = false;
    bool _opened = false;
    bool _claimed = false;
    bool _exploded = false;
    EnumChest _openedChest = EnumChest::None;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::progression
