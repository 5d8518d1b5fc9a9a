/*
 * Raises the stars multiplier on matches and lets its progress run down between them. The values
 * live in StarsFeature, and this logic adds the event handlers and the per-frame fall. A match
 * sets multiplierProgressDecreaseStopped, which pauses the fall until a delayed call clears it.
 * Update lowers the progress before testing it, so the multiplier drops in the same frame the
 * progress reaches 0.
 */
#include "game/stars/StarsMultiplierLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

#include <algorithm>

namespace game::stars {

using levels::EnumLevelState;

void StarsMultiplierLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void StarsMultiplierLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { Init(); }));
    _subscriptions.push_back(
        _items->OnLastMatchedItemsSet.Subscribe([this] { AddStarsAndMultiplierProgress(); }));
}

void StarsMultiplierLogic::OnDisable() {
    _subscriptions.clear();
    // The holds' sequences are dropped with the logic; the flag they would have cleared goes too.
    _holdsRunning = 0;
}

void StarsMultiplierLogic::Update() {
    TryDecreaseMultiplierProgress(scene().time().DeltaTime());
    CheckIfMultiplierDropped();
}

void StarsMultiplierLogic::AddStarsAndMultiplierProgress() {
    if (!_stars->starsMultiplierEnabled) {
        return;
    }
    _stars->multiplierProgressDecreaseStopped = true;
    ++_holdsRunning;
    _stars->AddStarsMultiplier(1);
    DelayedCall(_stars->settings.starsMultiplier.decreaseStoppedTime, [this] {
        --_holdsRunning;
        _stars->multiplierProgressDecreaseStopped = false;
    });
}

void StarsMultiplierLogic::TryDecreaseMultiplierProgress(float seconds) {
    if (_stars->multiplierProgressDecreaseStopped) {
        return;
    }
    const auto& s = _stars->settings.starsMultiplier;
    // The input is 0 at multiplier 1 and 1 at maxMultiplier: with a maximum of 5, multiplier 3
    // gives 0.5, and a linear curve over 20 to 60 then takes 40 points a second. The settings
    // reader rejects a maximum below 2, which keeps the divisor above 0.
    const float t = static_cast<float>(_stars->starsMultiplier - 1) / static_cast<float>(s.maxMultiplier - 1);
    const float x = s.decreaseSpeedRange.x;
    const float y = s.decreaseSpeedRange.y;
    const float speed = x + s.decreaseSpeedEase.Evaluate(t) * (y - x);
    _stars->starsMultiplierProgress =
        std::clamp(_stars->starsMultiplierProgress - speed * seconds, 0.0f, 100.0f);
}

void StarsMultiplierLogic::CheckIfMultiplierDropped() {
    if (_stars->starsMultiplierProgress <= 0.0f && _stars->starsMultiplier > 1) {
        _stars->SetStarsMultiplier(1);
    }
}

void StarsMultiplierLogic::Init() {
    if (_stars->starsMultiplier == 0) {
        _stars->starsMultiplier = 1;
    }
    // A continued level keeps the multiplier and progress it had; a fresh start puts both back.
    if (_levels->state == EnumLevelState::Running && !_levels->isLevelContinued) {
        _stars->starsMultiplier = 1;
        _stars->starsMultiplierProgress = 0.0f;
        _stars->maxStarsMultiplierReachedAtLevel = 1;
    }
}

}  // namespace game::stars
