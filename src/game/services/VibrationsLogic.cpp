/*
 * Turns game events into haptic feedback. The handlers subscribed in OnEnable choose a kind and
 * pass it to Play, the single gate that tests the player's flag, the frame and the device's
 * support. The switch handler flips the flag before calling Play, so the gate already sees the new
 * state.
 */
#include "game/services/VibrationsLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/progression/PlayerLevelFeature.h"
#include "game/progression/RewardViewFeature.h"
#include "game/services/VibrationsFeature.h"

namespace game::services {

// The vibrations and items hubs must exist in the scene; the other two may be missing, and
// OnEnable then skips their events.
void VibrationsLogic::Awake() {
    _vibrations = scene().Find<VibrationsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _playerLevel = scene().Find<progression::PlayerLevelFeature>();
    _rewardView = scene().Find<progression::RewardViewFeature>();
}

void VibrationsLogic::OnEnable() {
    _subscriptions.push_back(
        _items->OnItemStateSet.Subscribe([this](items::ItemRefs* item) { OnItemStateSet(item); }));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] {
        if (!_items->lastMatchedItems.empty()) {
            Play(engine::HapticFeedback::MediumImpact);
        }
    }));
    if (_rewardView) {
        _subscriptions.push_back(
            _rewardView->OnChestExploded.Subscribe([this] { Play(engine::HapticFeedback::HeavyImpact); }));
    }
    _subscriptions.push_back(_vibrations->OnSwitchVibrations.Subscribe([this] { OnSwitchVibrations(); }));
    if (_playerLevel) {
        _subscriptions.push_back(_playerLevel->OnPlayerExperienceBarFilled.Subscribe(
            [this] { Play(engine::HapticFeedback::MediumImpact); }));
    }
}

void VibrationsLogic::OnDisable() {
    _subscriptions.clear();
}

void VibrationsLogic::OnItemStateSet(items::ItemRefs* item) {
    if (item->state == items::EnumItemState::Placed) {
        Play(engine::HapticFeedback::Selection);
    }
}

void VibrationsLogic::OnSwitchVibrations() {
    _vibrations->SetVibrationsDisabled(!_vibrations->isVibrationsDisabled);
    Play(engine::HapticFeedback::MediumImpact);
}

void VibrationsLogic::Play(engine::HapticFeedback feedback) {
    if (_vibrations->isVibrationsDisabled) {
        return;
    }
    const int64_t frame = scene().runtime().time.FrameCount();
    // The enum's value is the index, so every kind must stay below the array's four entries.
    int64_t& last = _playedAtFrame[static_cast<size_t>(feedback)];
    // Three items placed in frame 120 play once: the first call stores 120 and the other two
    // return here. A medium impact in that frame has its own entry and still plays.
    if (last == frame) {
        return;
    }
    last = frame;
    engine::HapticsService& haptics = scene().runtime().services.Haptics();
    if (haptics.IsSupported()) {
        haptics.Play(feedback);
    }
}

}  // namespace game::services
