#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::items {
class ItemRefs;
class ItemsFeature;
}  // namespace game::items

namespace game::levels {
class LevelsFeature;
}

namespace game::hints {

class HintsFeature;
class HintTray;

// Uses a hint when the hint button is clicked: it takes from the box the items that finish the
// tray's biggest group of the player's items and sends them into the tray, where they match. It also
// grants the first launch's hints and resets the hints used in a level when a fresh level starts.
// After every attempt that reaches the box the button rests for hintsDisabledTimeAfterUse seconds
// of game time (the cooldown), whether or not a hint was spent; level changes do not cut it short.
class HintsLogic : public engine::Component, public engine::Describable {
public:
    // "hubs"/"hints": the cooldown (whether it runs and the game seconds left).
    void Describe(engine::FieldVisitor& visitor) const override;

    // The button's click. Acts only in a running level with game time moving, taps allowed and the
    // offer closed: a click under a pop-up does nothing.
    void TryUseHint();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool MayAct() const;
    void StartCooldown();
    // Items to take for the tray: 3 when empty, 2 with one item, 1 when the front group holds two or
    // more, else 2.
    static int ItemsToTake(const std::vector<items::ItemRefs*>& ordered);
    // The player's tray items, biggest group first, place order kept among equals.
    static std::vector<items::ItemRefs*> OrderedByGroupCount(const HintTray& tray);
    void SendToTray(const std::vector<items::ItemRefs*>& taken);
    void Init();
    void ResetHintsUsedAtLevel();

    HintsFeature* _hints = nullptr;
    items::ItemsFeature* _items = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    bool _hintsDisabled = false;
    double _cooldownEndsAt = 0.0;  // game time
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::hints
