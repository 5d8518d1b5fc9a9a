#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/HapticsService.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game::items {
class ItemRefs;
class ItemsFeature;
}  // namespace game::items
namespace game::progression {
class PlayerLevelFeature;
class RewardViewFeature;
}  // namespace game::progression

namespace game::services {

class VibrationsFeature;

// Plays the game's haptics while vibration is on: selection feedback when an item is placed in the
// tray, a medium impact when three are matched and when the lobby's player level badge counts one
// level up, a heavy impact when a chest bursts open in the reward view, and a medium impact when the
// player switches vibration back on (none when switching it off). A device without haptics plays
// nothing, with no plain vibration in its place. A hint places several items in one frame: each
// kind plays at most once a frame, so they give one feedback, not a buzz.
class VibrationsLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemStateSet(items::ItemRefs* item);
    void OnSwitchVibrations();
    void Play(engine::HapticFeedback feedback);

    VibrationsFeature* _vibrations = nullptr;
    items::ItemsFeature* _items = nullptr;
    progression::PlayerLevelFeature* _playerLevel = nullptr;
    progression::RewardViewFeature* _rewardView = nullptr;
    // The frame each kind last played in.
    std::array<int64_t, 4> _playedAtFrame{-1, -1, -1, -1};
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::services
